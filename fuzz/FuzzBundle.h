#pragma once
// What the bundle fuzzers share: bytes written as a bundle file of this process, opened, and every asset it names
// loaded as every kind. Whatever the bytes, that must end with assets or with log lines, never more.
#include <unistd.h>

#include <fstream>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Log.h"
#include "tests/engine/assets/BundleWriter.h"

namespace fuzzbundle {

inline std::string Path() { return "/tmp/tessalon-fuzz-" + std::to_string(::getpid()) + ".bundle"; }

inline void OpenAndLoadAll(const std::string& path) {
    engine::Log::quiet = true;
    std::shared_ptr<engine::AssetBundle> b = engine::AssetBundle::Open(path);
    if (!b) return;
    using K = engine::AssetKind;
    for (const std::string& name : b->GetAllAssetNames())
        for (K kind : {K::Sprite, K::Texture, K::AudioClip, K::TextAsset, K::Font, K::LabelSet}) b->LoadNow(name, kind);
}

// A bundle of one of each file a manifest may name, with this manifest.
inline void WriteWithManifest(const std::string& manifest, const std::string& path) {
    static const testbundles::Bytes png = testbundles::MakeSolidPng(8, 4, 0x336699ff);
    static const testbundles::Bytes wav = testbundles::MakeWav(200);
    testbundles::BundleWriter()
        .Manifest(manifest)
        .File("p.png", png, true)
        .File("s.wav", wav)
        .File("t.json", testbundles::ToBytes(R"({"items":[{"key":"K","value":"V"}]})"))
        .File("l.json", testbundles::ToBytes(R"({"screen.title":"Controls"})"))
        .Write(path);
}

}  // namespace fuzzbundle
