#pragma once
// An asset bundle: a zip archive with manifest.json (asset name -> kind, file, sprite metadata). Bundles stay open
// for the life of the game; a bundle may be used from the main thread while the asset worker reads it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetRequest.h"

struct zip;
struct SDL_Surface;

namespace engine {

class AssetBundleRequest;
class Texture;

class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
public:
    // One manifest entry.
    struct Entry {
        std::string name;
        std::string kind;  // image, audio, text, labels, font
        std::string file;
        float rect[4] = {0, 0, 0, 0};  // x, y, width, height in pixels from the top left of the file's picture
        bool hasRect = false;
        float ppu = 100.0f;
        float pivot[2] = {0.5f, 0.5f};
        float border[4] = {0, 0, 0, 0};  // left, bottom, right, top
        bool stream = false;
    };

    // What a bundle may make us allocate: many times the biggest shipped entry (2 MB); pictures are capped by
    // PictureFile.
    static constexpr uint64_t kMaxEntryBytes = 64u << 20;
    static constexpr uint64_t kMaxManifestBytes = 4u << 20;

    // Opens a bundle file now. Null, after one log line naming the file, when it is missing, not a zip, or its
    // manifest is absent or corrupt.
    static std::shared_ptr<AssetBundle> Open(const std::string& path);
    // Opens on the asset worker; poll the request's isDone() then read bundle().
    static std::shared_ptr<AssetBundleRequest> OpenAsync(const std::string& path);

    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    // The bundle's file name (the manifest's "bundle" field when it has one).
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    bool Contains(const std::string& assetName) const { return entries_.count(assetName) != 0; }
    std::vector<std::string> GetAllAssetNames() const;
    const Entry* FindEntry(const std::string& assetName) const;

    // Loads at once. Null, after one log line naming bundle and asset, when missing or of another kind.
    template <class T>
    std::shared_ptr<T> LoadAsset(const std::string& assetName) {
        return std::static_pointer_cast<T>(LoadNow(assetName, AssetKindOf<T>::value));
    }
    // Loads on the asset worker; the main thread only adopts the result.
    template <class T>
    std::shared_ptr<AssetRequest> LoadAssetAsync(const std::string& assetName) {
        return LoadAsync(assetName, AssetKindOf<T>::value);
    }
    std::shared_ptr<void> LoadNow(const std::string& assetName, AssetKind kind);
    std::shared_ptr<AssetRequest> LoadAsync(const std::string& assetName, AssetKind kind);

    // The raw bytes of a file inside the archive (thread-safe). Empty optional when absent or unreadable.
    std::optional<std::vector<uint8_t>> ReadFile(const std::string& file);

private:
    AssetBundle();
    // What the worker (or a load at once) decodes, and what the main thread then does with it.
    AssetRequest::Adoption Decode(const Entry& entry, AssetKind kind);
    AssetRequest::Adoption DecodeImage(const Entry& entry, AssetKind kind);
    // An image from a page already in memory (decoded or being decoded); null when there is none. cut: a
    // Texture of a region may be cut from the page now (it reads the page's pixels when its own are read).
    std::shared_ptr<void> CachedImage(const Entry& entry, AssetKind kind, bool cut = true);
    std::shared_ptr<Texture> LivePage(const std::string& file) const;
    // The page of an entry, read now and decoded on a worker; null after one log line when it cannot be.
    std::shared_ptr<Texture> MakePage(const Entry& entry);
    // How a page of this file is decoded again after its pixels were given back.
    std::function<SDL_Surface*(std::string&)> SourceOf(const std::string& file);
    // Null (after one log line) when the entry cannot answer kind.
    const Entry* Resolve(const std::string& assetName, AssetKind kind);

    std::string path_;
    std::string name_;
    std::map<std::string, Entry> entries_;
    // Textures already made and pictures being decoded, shared by every bundle opened on the same file, so a
    // picture several loaders ask for is decoded once.
    struct Caches;
    std::shared_ptr<Caches> caches_;
    static std::shared_ptr<Caches> CachesFor(const std::string& path);
    zip* archive_ = nullptr;
    std::mutex archiveMutex_;  // libzip archives are not safe for concurrent reads
};

}  // namespace engine
