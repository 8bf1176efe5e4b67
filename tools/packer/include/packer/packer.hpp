// Builds one asset bundle (a zip with manifest.json) from its source manifest.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace packer {

struct Options {
    std::string bundle;                  // bundle file name, e.g. "soundsbundle"
    std::filesystem::path manifest;      // source manifest; a missing file gives an empty bundle
    std::filesystem::path assetsRoot;    // relative sources are found here
    std::filesystem::path output;        // the bundle file
    std::filesystem::path workDir;       // generator cache and scratch files
    std::filesystem::path required;      // names the bundle should hold (optional)
    std::filesystem::path depfile;       // Makefile-style list of inputs read (optional)
    std::filesystem::path sfxgen;        // empty: no sound generator available
    std::filesystem::path musicgen;      // empty: no music generator available
    std::filesystem::path rsvgConvert = "rsvg-convert";
    unsigned jobs = 0;                   // 0: one per hardware thread
    int atlasPageSize = 2048;
    int atlasPadding = 2;
    int atlasMaxPicture = 1024;          // larger pictures stay whole
};

struct Report {
    std::size_t assets = 0;
    std::size_t generated = 0;  // generator runs (cache misses)
    std::size_t cached = 0;     // generator outputs reused from the work folder
    std::size_t atlasPages = 0;
    std::vector<std::string> lacking;  // required names the manifest does not list
    std::vector<std::filesystem::path> inputs;
};

// Thrown when the bundle is refused; the message names the bundle and every faulty asset.
class PackError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

Report pack(const Options& options);

}  // namespace packer
