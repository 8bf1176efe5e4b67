#pragma once
#include <cstdint>
// An asynchronous asset load. The file is read and decoded on the asset worker thread; what needs the main thread
// (texture creation, audio upload) happens when the request is polled or at the start of the next frame.
//
//   auto req = bundle->LoadAssetAsync<Sprite>("mouche_001");
//   co_await WaitUntil([&] { return req->isDone(); });
//   std::shared_ptr<Sprite> s = req->asset<Sprite>();  // null when missing or of another kind
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

class Sprite;
class Texture;
class AudioClip;
class TextAsset;
class Font;
class LabelSet;
class AssetBundle;

// What a caller asks a bundle for. An image entry answers both Sprite and Texture.
enum class AssetKind { Sprite, Texture, AudioClip, TextAsset, Font, LabelSet };

template <class T>
struct AssetKindOf;
template <>
struct AssetKindOf<Sprite> {
    static constexpr AssetKind value = AssetKind::Sprite;
};
template <>
struct AssetKindOf<Texture> {
    static constexpr AssetKind value = AssetKind::Texture;
};
template <>
struct AssetKindOf<AudioClip> {
    static constexpr AssetKind value = AssetKind::AudioClip;
};
template <>
struct AssetKindOf<TextAsset> {
    static constexpr AssetKind value = AssetKind::TextAsset;
};
template <>
struct AssetKindOf<Font> {
    static constexpr AssetKind value = AssetKind::Font;
};
template <>
struct AssetKindOf<LabelSet> {
    static constexpr AssetKind value = AssetKind::LabelSet;
};

class AssetRequest {
public:
    AssetRequest(std::string bundleName, std::string assetName, AssetKind kind);
    ~AssetRequest();
    AssetRequest(const AssetRequest&) = delete;
    AssetRequest& operator=(const AssetRequest&) = delete;

    // Main thread. True once the asset (or its failure) is ready; adopts decoded data on the first true call.
    bool isDone();
    // The loaded asset; null before isDone() and when the asset is missing, of another kind or undecodable.
    template <class T>
    std::shared_ptr<T> asset() const {
        if (!adopted_ || kind_ != AssetKindOf<T>::value) return nullptr;
        return std::static_pointer_cast<T>(result_);
    }
    AssetKind kind() const { return kind_; }
    const std::string& assetName() const { return assetName_; }
    const std::string& bundleName() const { return bundleName_; }
    float progress() const { return adopted_ ? 1.0f : (decoded_.load() ? 0.9f : 0.0f); }

    // Internal to the asset module. Adopt makes the result on the main thread from what the worker decoded.
    using Adoption = std::function<std::shared_ptr<void>()>;
    void SetDecoded(Adoption adopt);         // asset worker
    void Complete(std::shared_ptr<void> r);  // main thread: known at once (cached, missing, wrong kind)
    bool decoded() const { return decoded_.load(); }

private:
    std::string bundleName_;
    std::string assetName_;
    AssetKind kind_;
    std::atomic<bool> decoded_{false};
    bool adopted_ = false;
    std::mutex mutex_;
    Adoption adopt_;
    std::shared_ptr<void> result_;
    int64_t requestFrame_;
};

}  // namespace engine
