#include "engine/assets/AssetBundle.h"

#include <SDL.h>
#include <SDL_image.h>
#include <zip.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/assets/AssetAdoption.h"
#include "engine/assets/AssetBundleRequest.h"
#include "engine/assets/AssetWorker.h"
#include "engine/assets/Font.h"
#include "engine/assets/LabelSet.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

const char* KindName(AssetKind k) {
    switch (k) {
        case AssetKind::Sprite: return "sprite";
        case AssetKind::Texture: return "texture";
        case AssetKind::AudioClip: return "audio clip";
        case AssetKind::TextAsset: return "text";
        case AssetKind::Font: return "font";
        case AssetKind::LabelSet: return "label set";
    }
    return "?";
}

bool KindFits(const std::string& entryKind, AssetKind k) {
    switch (k) {
        case AssetKind::Sprite:
        case AssetKind::Texture: return entryKind == "image";
        case AssetKind::AudioClip: return entryKind == "audio";
        case AssetKind::TextAsset: return entryKind == "text" || entryKind == "labels";
        case AssetKind::Font: return entryKind == "font";
        case AssetKind::LabelSet: return entryKind == "labels";
    }
    return false;
}

// A picture file decoded to RGBA, shared by the requests of every asset cut from it (atlas pages).
struct DecodedImage {
    std::mutex mutex;
    bool done = false;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows from the top
    std::string error;
};

// The size a PNG's header gives, read before anything is decoded. False when the bytes are no PNG.
bool PngSize(const std::vector<uint8_t>& bytes, uint32_t& width, uint32_t& height) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 || std::memcmp(&bytes[12], "IHDR", 4) != 0)
        return false;
    auto be32 = [&](size_t at) {
        return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
    };
    width = be32(16);
    height = be32(20);
    return true;
}

void DecodePng(const std::vector<uint8_t>& bytes, DecodedImage& out) {
    uint32_t w = 0, h = 0;
    if (!PngSize(bytes, w, h)) {
        out.error = "not a PNG picture";
        return;
    }
    if (w > AssetBundle::kMaxPictureSide || h > AssetBundle::kMaxPictureSide ||
        uint64_t(w) * h > AssetBundle::kMaxPicturePixels) {
        out.error = "a picture of " + std::to_string(w) + "x" + std::to_string(h) + " pixels is larger than " +
                    std::to_string(AssetBundle::kMaxPictureSide) + " a side or " +
                    std::to_string(AssetBundle::kMaxPicturePixels) + " pixels";
        return;
    }
    static std::once_flag initOnce;
    std::call_once(initOnce, [] { IMG_Init(IMG_INIT_PNG); });
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_LoadTyped_RW(rw, 1, "PNG") : nullptr;
    if (!loaded) {
        out.error = std::string("not a picture (") + IMG_GetError() + ")";
        return;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        out.error = std::string("cannot convert the picture (") + SDL_GetError() + ")";
        return;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(size_t(rgba->w) * size_t(rgba->h) * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.rgba.data() + size_t(y) * size_t(rgba->w) * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch), size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

std::string Stem(const std::string& file) {
    auto dot = file.rfind('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

// Bounded so that every pixel count made of them fits an int.
bool ReadFloats(const Json& j, float* out, size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    float read[4];
    for (size_t i = 0; i < n; ++i) {
        std::optional<float> v = JsonFloat(j[i], -1e6f, 1e6f);
        if (!v) return false;
        read[i] = *v;
    }
    std::copy(read, read + n, out);
    return true;
}

}  // namespace

struct AssetBundle::Caches {
    // Main thread only: textures made from files (pages) and textures cut out for Texture loads.
    std::map<std::string, std::weak_ptr<Texture>> pages;
    std::map<std::string, std::weak_ptr<Texture>> cutouts;
    // Shared with the worker: pictures being decoded, so concurrent loads from one page decode it once.
    std::mutex decodingMutex;
    std::map<std::string, std::weak_ptr<DecodedImage>> decoding;
};

AssetBundle::AssetBundle() : caches_(std::make_unique<Caches>()) {}

AssetBundle::~AssetBundle() {
    if (archive_) zip_discard(archive_);
}

std::shared_ptr<AssetBundle> AssetBundle::Open(const std::string& path) {
    std::shared_ptr<AssetBundle> b(new AssetBundle());
    b->path_ = path;
    auto fail = [&](const std::string& why) {
        Log::Error("assets: cannot open bundle \"" + path + "\": " + why);
        return nullptr;
    };
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return fail("no such file");
    int err = 0;
    b->archive_ = zip_open(path.c_str(), ZIP_RDONLY, &err);
    if (!b->archive_) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, err);
        std::string why = std::string("not a readable zip archive (") + zip_error_strerror(&ze) + ")";
        zip_error_fini(&ze);
        return fail(why);
    }
    auto manifestBytes = b->ReadFile("manifest.json");
    if (!manifestBytes) return fail("no readable manifest.json");
    std::string error;
    const Json manifest = ParseJson(std::string_view(reinterpret_cast<const char*>(manifestBytes->data()),
                                                     manifestBytes->size()),
                                    &error, {.maxBytes = kMaxManifestBytes, .maxDepth = 8});
    if (manifest.is_discarded()) return fail("manifest.json: " + error);
    if (!manifest.is_object()) return fail("manifest.json is not a JSON object");
    auto assets = manifest.find("assets");
    if (assets == manifest.end() || !assets->is_object()) return fail("manifest.json has no \"assets\" object");
    auto bundleName = manifest.find("bundle");
    b->name_ = bundleName != manifest.end() && bundleName->is_string() ? bundleName->get<std::string>()
                                                                      : std::filesystem::path(path).filename().string();
    std::vector<std::string> bad;
    for (auto& [name, j] : assets->items()) {
        Entry e;
        e.name = name;
        auto kind = j.is_object() ? j.find("kind") : j.end();
        auto file = j.is_object() ? j.find("file") : j.end();
        if (!j.is_object() || kind == j.end() || !kind->is_string() || file == j.end() || !file->is_string()) {
            bad.push_back(name);
            continue;
        }
        e.kind = kind->get<std::string>();
        e.file = file->get<std::string>();
        if (auto r = j.find("rect"); r != j.end() && !(e.hasRect = ReadFloats(*r, e.rect, 4))) {
            bad.push_back(name);
            continue;
        }
        if (auto v = j.find("ppu"); v != j.end())
            if (std::optional<float> ppu = JsonFloat(*v, 1e-3f, 1e6f)) e.ppu = *ppu;
        if (auto v = j.find("pivot"); v != j.end()) ReadFloats(*v, e.pivot, 2);
        if (auto v = j.find("border"); v != j.end()) ReadFloats(*v, e.border, 4);
        if (auto v = j.find("stream"); v != j.end() && v->is_boolean()) e.stream = v->get<bool>();
        b->entries_.emplace(name, std::move(e));
    }
    if (!bad.empty()) {
        std::string list;
        for (size_t i = 0; i < bad.size() && i < 10; ++i) list += (i ? ", " : "") + Printable(bad[i], 40);
        if (bad.size() > 10) list += " and " + std::to_string(bad.size() - 10) + " more";
        Log::Warning("assets: " + b->name_ +
                     ": manifest entries without kind, file or a readable rect ignored: " + list);
    }
    return b;
}

AssetBundleRequest::AssetBundleRequest(std::string path) : path_(std::move(path)), requestFrame_(Time::frameCount) {}

bool AssetBundleRequest::isDone() const {
    if (Time::simulatedDelta > 0) {
        if (Time::frameCount <= requestFrame_) return false;
        if (!done_.load()) AssetWorker::Instance().WaitIdle();
    }
    return done_.load();
}

std::shared_ptr<AssetBundleRequest> AssetBundle::OpenAsync(const std::string& path) {
    auto req = std::make_shared<AssetBundleRequest>(path);
    AssetAdoption::Instance();  // joins the frame loop
    AssetWorker::Instance().Enqueue([req] { req->Finish(Open(req->path())); });
    return req;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (auto& [n, e] : entries_) names.push_back(n);
    return names;
}

const AssetBundle::Entry* AssetBundle::FindEntry(const std::string& assetName) const {
    auto it = entries_.find(assetName);
    return it == entries_.end() ? nullptr : &it->second;
}

std::optional<std::vector<uint8_t>> AssetBundle::ReadFile(const std::string& file) {
    std::lock_guard lock(archiveMutex_);
    if (!archive_) return std::nullopt;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(archive_, file.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return std::nullopt;
    // The archive says how big the entry inflates: refused above the cap, and never read past what it said.
    if (st.size > kMaxEntryBytes) {
        Log::Warning("assets: " + name_ + ": \"" + Printable(file) + "\" inflates to " + std::to_string(st.size) +
                     " bytes, more than " + std::to_string(kMaxEntryBytes));
        return std::nullopt;
    }
    zip_file_t* f = zip_fopen(archive_, file.c_str(), 0);
    if (!f) return std::nullopt;
    std::vector<uint8_t> bytes(size_t(st.size) + 1);  // one byte more shows an entry longer than it said
    zip_int64_t got = 0, n = 0;
    while (got < zip_int64_t(bytes.size()) && (n = zip_fread(f, bytes.data() + got, bytes.size() - size_t(got))) > 0)
        got += n;
    int closeErr = zip_fclose(f);  // reports CRC mismatches of a damaged entry
    if (n < 0 || got != zip_int64_t(st.size) || closeErr != 0) return std::nullopt;
    bytes.resize(size_t(got));
    return bytes;
}

const AssetBundle::Entry* AssetBundle::Resolve(const std::string& assetName, AssetKind kind) {
    const Entry* e = FindEntry(assetName);
    if (!e) {
        Log::Warning("assets: " + name_ + ": no asset \"" + assetName + "\"");
        return nullptr;
    }
    if (!KindFits(e->kind, kind)) {
        Log::Warning("assets: " + name_ + ": asset \"" + assetName + "\" is " + e->kind + ", not a " + KindName(kind));
        return nullptr;
    }
    return e;
}

std::shared_ptr<void> AssetBundle::LoadNow(const std::string& assetName, AssetKind kind) {
    const Entry* e = Resolve(assetName, kind);
    if (!e) return nullptr;
    if (auto cached = CachedImage(*e, kind)) return cached;
    auto adopt = Decode(*e, kind);
    return adopt ? adopt() : nullptr;
}

std::shared_ptr<AssetRequest> AssetBundle::LoadAsync(const std::string& assetName, AssetKind kind) {
    auto req = std::make_shared<AssetRequest>(name_, assetName, kind);
    const Entry* e = Resolve(assetName, kind);
    if (!e) {
        req->Complete(nullptr);
        return req;
    }
    if (auto cached = CachedImage(*e, kind)) {
        req->Complete(std::move(cached));
        return req;
    }
    Entry entry = *e;
    AssetWorker::Instance().Enqueue(
        [self = shared_from_this(), req, entry, kind] { req->SetDecoded(self->Decode(entry, kind)); });
    AssetAdoption::Instance().Track(req);
    return req;
}

std::shared_ptr<void> AssetBundle::CachedImage(const Entry& e, AssetKind kind) {
    if (e.kind != "image") return nullptr;
    if (kind == AssetKind::Sprite) {
        auto it = caches_->pages.find(e.file);
        auto page = it == caches_->pages.end() ? nullptr : it->second.lock();
        if (!page) return nullptr;
        Rect rect = e.hasRect ? Rect{e.rect[0], e.rect[1], e.rect[2], e.rect[3]}
                              : Rect{0, 0, float(page->width()), float(page->height())};
        auto s = Sprite::Create(page, rect, {e.pivot[0], e.pivot[1]}, e.ppu,
                                {e.border[0], e.border[1], e.border[2], e.border[3]});
        if (s) s->name = e.name;
        return s;
    }
    auto it = caches_->cutouts.find(e.name);
    return it == caches_->cutouts.end() ? nullptr : it->second.lock();
}

AssetRequest::Adoption AssetBundle::Decode(const Entry& e, AssetKind kind) {
    if (kind == AssetKind::Sprite || kind == AssetKind::Texture) return DecodeImage(e, kind);
    std::string where = name_ + ": asset \"" + e.name + "\"";
    auto failed = [where](std::string why) -> AssetRequest::Adoption {
        return [where, why] {
            Log::Warning("assets: " + where + ": " + why);
            return std::shared_ptr<void>();
        };
    };
    auto bytes = ReadFile(e.file);
    if (!bytes) return failed("file \"" + e.file + "\" is missing or unreadable");

    switch (kind) {
        case AssetKind::AudioClip: {
            std::shared_ptr<AudioClip> clip = AudioClip::LoadFromMemory(e.name, std::move(*bytes), e.stream);
            if (!clip || clip->loadState() == AudioDataLoadState::Failed) return failed("not a readable sound");
            return [clip]() -> std::shared_ptr<void> {
                clip->LoadAudioData();  // the OpenAL buffer, when there is a device
                return clip;
            };
        }
        case AssetKind::TextAsset: {
            auto t = std::make_shared<TextAsset>();
            t->name = e.name;
            t->text.assign(bytes->begin(), bytes->end());
            return [t] { return std::shared_ptr<void>(t); };
        }
        case AssetKind::Font: {
            auto f = std::make_shared<Font>();
            f->name = e.name;
            f->bytes = std::move(*bytes);
            return [f] { return std::shared_ptr<void>(f); };
        }
        case AssetKind::LabelSet: {
            std::string error;
            const Json j = ParseJson(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                                     &error, {.maxBytes = kMaxEntryBytes, .maxDepth = 4});
            if (j.is_discarded()) return failed("label set: " + error);
            if (!j.is_object()) return failed("label set is not a JSON object");
            auto l = std::make_shared<LabelSet>();
            l->name = e.name;
            for (auto& [k, v] : j.items())
                if (v.is_string()) l->labels.emplace(k, v.get<std::string>());
            return [l] { return std::shared_ptr<void>(l); };
        }
        default: break;
    }
    return nullptr;
}

AssetRequest::Adoption AssetBundle::DecodeImage(const Entry& e, AssetKind kind) {
    std::string where = name_ + ": asset \"" + e.name + "\"";
    std::shared_ptr<DecodedImage> img;
    {
        std::lock_guard lock(caches_->decodingMutex);
        auto& slot = caches_->decoding[e.file];
        img = slot.lock();
        if (!img) slot = img = std::make_shared<DecodedImage>();
    }
    {
        std::lock_guard lock(img->mutex);
        if (!img->done) {
            if (auto bytes = ReadFile(e.file))
                DecodePng(*bytes, *img);
            else
                img->error = "file \"" + e.file + "\" is missing or unreadable";
            img->done = true;
        }
    }
    Rect rect = e.hasRect ? Rect{e.rect[0], e.rect[1], e.rect[2], e.rect[3]}
                          : Rect{0, 0, float(img->width), float(img->height)};
    bool rectOutside = img->error.empty() && (rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 ||
                                              rect.x + rect.width > img->width || rect.y + rect.height > img->height);
    bool wholeFile = rect.x == 0 && rect.y == 0 && int(rect.width) == img->width && int(rect.height) == img->height;

    // A Texture of a region of a page is cut out here, off the main thread.
    std::shared_ptr<std::vector<uint8_t>> cut;
    if (kind == AssetKind::Texture && img->error.empty() && !rectOutside && !wholeFile) {
        cut = std::make_shared<std::vector<uint8_t>>(size_t(rect.width) * size_t(rect.height) * 4);
        for (int y = 0; y < int(rect.height); ++y)
            std::memcpy(cut->data() + size_t(y) * size_t(rect.width) * 4,
                        img->rgba.data() + (size_t(rect.y) + y) * size_t(img->width) * 4 + size_t(rect.x) * 4,
                        size_t(rect.width) * 4);
    }

    std::weak_ptr<AssetBundle> weakSelf = weak_from_this();
    return [weakSelf, img, cut, e, kind, rect, rectOutside, wholeFile, where]() -> std::shared_ptr<void> {
        if (!img->error.empty()) {
            Log::Warning("assets: " + where + ": " + img->error);
            return nullptr;
        }
        if (rectOutside) {
            Log::Warning("assets: " + where + ": its rect lies outside \"" + e.file + "\"");
            return nullptr;
        }
        auto self = weakSelf.lock();
        if (cut) {
            auto t = Texture::FromRGBA(int(rect.width), int(rect.height), *cut, e.name);
            if (self && t) self->caches_->cutouts[e.name] = t;
            return t;
        }
        std::shared_ptr<Texture> page;
        if (self) page = self->caches_->pages[e.file].lock();
        if (!page) {
            page = Texture::FromRGBA(img->width, img->height, img->rgba, Stem(e.file));
            if (!page) return nullptr;
            if (self) self->caches_->pages[e.file] = page;
        }
        if (kind == AssetKind::Texture) return page;  // the whole file
        auto s = Sprite::Create(page, rect, {e.pivot[0], e.pivot[1]}, e.ppu,
                                {e.border[0], e.border[1], e.border[2], e.border[3]});
        if (s) s->name = e.name;
        return s;
    };
}

}  // namespace engine
