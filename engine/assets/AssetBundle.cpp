/*
 * Serves sprites, textures, sounds, texts, fonts and label sets out of a zip archive described by
 * its manifest. Open turns the manifest into entries_, which loads then look up without a lock, so
 * the map must not change once a bundle has been handed out. A load has two halves: Decode reads
 * and decodes, on the asset worker for asynchronous loads, and returns an adoption that finishes
 * the object on the main thread. Pictures take a longer path, because assets cut from one file
 * share its page texture, found through caches common to the bundles opened on the same unchanged
 * file. Those caches hold weak references, so whoever uses a page must keep it alive. Archive
 * reads go through ReadFile, whose mutex lets both threads use one bundle.
 */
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
#include "engine/assets/PictureFile.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/PictureDecode.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

const char* KindName(AssetKind k) {
    switch (k) {
        case AssetKind::Sprite:
            return "sprite";
        case AssetKind::Texture:
            return "texture";
        case AssetKind::AudioClip:
            return "audio clip";
        case AssetKind::TextAsset:
            return "text";
        case AssetKind::Font:
            return "font";
        case AssetKind::LabelSet:
            return "label set";
    }
    return "?";
}

// One entry kind can answer several requests: an image serves both Sprite and Texture, and a
// labels file can also be read as plain text, though a text entry is not accepted as a LabelSet. A
// kind string from the manifest that is not listed here fits nothing, so Resolve refuses the entry
// when it is asked for, not when the bundle is opened.
bool KindFits(const std::string& entryKind, AssetKind k) {
    switch (k) {
        case AssetKind::Sprite:
        case AssetKind::Texture:
            return entryKind == "image";
        case AssetKind::AudioClip:
            return entryKind == "audio";
        case AssetKind::TextAsset:
            return entryKind == "text" || entryKind == "labels";
        case AssetKind::Font:
            return entryKind == "font";
        case AssetKind::LabelSet:
            return entryKind == "labels";
    }
    return false;
}

// A picture file decoded to ARGB8888, shared by the requests of every asset cut from it (atlas pages).
struct DecodedImage {
    // Held for the whole decode, so a second request for the same picture waits here and then
    // finds done set instead of decoding again.
    std::mutex mutex;
    // Set after a failed decode too, so requests sharing this object report the same error without
    // reading the file again.
    bool done = false;
    SDL_Surface* surface = nullptr;  // until a page takes it
    std::string error;
    // Whoever hands the surface to a texture must null the pointer, or it would be freed twice.
    // This frees a picture that no page took.
    ~DecodedImage() {
        if (surface) SDL_FreeSurface(surface);
    }
};

// Manifest floats are cut toward zero, so a width of 31.9 becomes 31. The conversion stays in
// range because ReadFloats admits only values within a million either way. An entry without a rect
// stands for the whole picture.
SDL_Rect RectOf(const AssetBundle::Entry& e, int w, int h) {
    return e.hasRect ? SDL_Rect{int(e.rect[0]), int(e.rect[1]), int(e.rect[2]), int(e.rect[3])} : SDL_Rect{0, 0, w, h};
}

// Empty rects are refused, and touching the far edge is allowed: in a picture 128 wide, x 96 with
// width 32 ends at 128 and passes, while x 97 ends at 129 and fails. The sums cannot overflow,
// since each term is at most a million.
bool Inside(SDL_Rect r, int w, int h) {
    return r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0 && r.x + r.w <= w && r.y + r.h <= h;
}
bool Whole(SDL_Rect r, int w, int h) { return r.x == 0 && r.y == 0 && r.w == w && r.h == h; }

// Cuts at the last dot only and keeps any folder, so "ui/page.0.png" becomes "ui/page.0".
std::string Stem(const std::string& file) {
    auto dot = file.rfind('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

// Bounded so that every pixel count made of them fits an int.
bool ReadFloats(const Json& j, float* out, size_t n) {
    // All or nothing: values go to a local array first, so one unreadable element leaves the
    // caller's defaults untouched. The array holds four, so n must not exceed 4.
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
    // Keyed by asset name, not by file, because several assets can cut different regions from one
    // page.
    std::map<std::string, std::weak_ptr<Texture>> cutouts;
    // Shared with the worker: pictures being decoded, so concurrent loads from one page decode it once.
    std::mutex decodingMutex;
    // decodingMutex guards only this map. The decode itself runs under the mutex of each
    // DecodedImage.
    std::map<std::string, std::weak_ptr<DecodedImage>> decoding;
};

AssetBundle::AssetBundle() = default;

// Bundles opened on the same unchanged file get the same Caches object. A file rewritten with
// another size or time gets a new key, so pictures of the old contents are not served for the new
// ones.
std::shared_ptr<AssetBundle::Caches> AssetBundle::CachesFor(const std::string& path) {
    // The same file, unchanged: its size and time of change are part of the key.
    std::error_code ec;
    // The overloads taking an error code do not throw. When a query fails, its error value simply
    // becomes part of the key.
    std::string key = std::filesystem::absolute(path, ec).lexically_normal().string();
    key += '|' + std::to_string(std::filesystem::file_size(path, ec));
    key += '|' + std::to_string(std::filesystem::last_write_time(path, ec).time_since_epoch().count());
    // Kept for the process: its pictures may outlive every bundle opened on the file (a sprite holds its page),
    // and the next bundle opened on it must find them. It holds only weak references.
    // Never destroyed: the asset worker may still be opening a bundle while the process exits.
    static std::mutex& mutex = *new std::mutex;  // bundles are opened on the asset worker too
    static auto& byFile = *new std::map<std::string, std::shared_ptr<Caches>>;
    std::lock_guard lock(mutex);
    // The lookup inserts a null pointer for a new key, and it is filled under the same lock, so
    // two threads opening one file at once still end up sharing one object.
    std::shared_ptr<Caches>& caches = byFile[key];
    if (!caches) caches = std::make_shared<Caches>();
    return caches;
}

// Runs on whichever thread drops the last reference. Queued load tasks hold the bundle themselves,
// so the archive is not closed under a task that is still reading. Discarding closes it without
// writing anything.
AssetBundle::~AssetBundle() {
    if (archive_) zip_discard(archive_);
}

std::shared_ptr<AssetBundle> AssetBundle::Open(const std::string& path) {
    // The constructor is private, so make_shared cannot be used. Ownership starts here, which lets
    // each failure below just return: the destructor closes the archive if it was opened.
    std::shared_ptr<AssetBundle> b(new AssetBundle());
    b->path_ = path;
    auto fail = [&](const std::string& why) {
        Log::Error("assets: cannot open bundle \"" + path + "\": " + why);
        return nullptr;
    };
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return fail("no such file");
    b->caches_ = CachesFor(path);
    int err = 0;
    b->archive_ = zip_open(path.c_str(), ZIP_RDONLY, &err);
    if (!b->archive_) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, err);
        std::string why = std::string("not a readable zip archive (") + zip_error_strerror(&ze) + ")";
        zip_error_fini(&ze);
        return fail(why);
    }
    // ReadFile applies the larger kMaxEntryBytes cap; the tighter manifest limit is given to the
    // parser below.
    auto manifestBytes = b->ReadFile("manifest.json");
    if (!manifestBytes) return fail("no readable manifest.json");
    std::string error;
    const Json manifest =
        ParseJson(std::string_view(reinterpret_cast<const char*>(manifestBytes->data()), manifestBytes->size()), &error,
                  {.maxBytes = kMaxManifestBytes, .maxDepth = 8});
    if (manifest.is_discarded()) return fail("manifest.json: " + error);
    if (!manifest.is_object()) return fail("manifest.json is not a JSON object");
    auto assets = manifest.find("assets");
    if (assets == manifest.end() || !assets->is_object()) return fail("manifest.json has no \"assets\" object");
    auto bundleName = manifest.find("bundle");
    b->name_ = bundleName != manifest.end() && bundleName->is_string()
                   ? bundleName->get<std::string>()
                   : std::filesystem::path(path).filename().string();
    // A malformed entry costs only itself, not the bundle. The names are gathered so that a badly
    // broken manifest gives one log line, not hundreds.
    std::vector<std::string> bad;
    for (auto& [name, j] : assets->items()) {
        Entry e;
        e.name = name;
        auto kind = j.is_object() ? j.find("kind") : j.end();
        auto file = j.is_object() ? j.find("file") : j.end();
        // The object test comes first, so for anything but an object the two iterators are never
        // dereferenced.
        if (!j.is_object() || kind == j.end() || !kind->is_string() || file == j.end() || !file->is_string()) {
            bad.push_back(name);
            continue;
        }
        e.kind = kind->get<std::string>();
        e.file = file->get<std::string>();
        // The condition also sets hasRect. A missing rect is fine and means the whole picture, but
        // one that is present and unreadable drops the entry, since falling back to the whole
        // picture would show the wrong image.
        if (auto r = j.find("rect"); r != j.end() && !(e.hasRect = ReadFloats(*r, e.rect, 4))) {
            bad.push_back(name);
            continue;
        }
        // From here on an unreadable value is not an error: the default in Entry stays and nothing
        // is logged. The lower bound keeps ppu above zero.
        if (auto v = j.find("ppu"); v != j.end())
            if (std::optional<float> ppu = JsonFloat(*v, 1e-3f, 1e6f)) e.ppu = *ppu;
        if (auto v = j.find("pivot"); v != j.end()) ReadFloats(*v, e.pivot, 2);
        if (auto v = j.find("border"); v != j.end()) ReadFloats(*v, e.border, 4);
        if (auto v = j.find("stream"); v != j.end() && v->is_boolean()) e.stream = v->get<bool>();
        b->entries_.emplace(name, std::move(e));
    }
    if (!bad.empty()) {
        std::string list;
        // Names ten at most: with 13 bad entries the line lists ten and ends with "and 3 more".
        for (size_t i = 0; i < bad.size() && i < 10; ++i) list += (i ? ", " : "") + Printable(bad[i], 40);
        if (bad.size() > 10) list += " and " + std::to_string(bad.size() - 10) + " more";
        Log::Warning("assets: " + b->name_ +
                     ": manifest entries without kind, file or a readable rect ignored: " + list);
    }
    return b;
}

AssetBundleRequest::AssetBundleRequest(std::string path) : path_(std::move(path)), requestFrame_(Time::frameCount) {}

// Under the simulated clock the worker's speed must not show. A request made in frame 10 answers
// false throughout frame 10, even if the worker has finished; the first poll in frame 11 blocks
// until the worker is idle and then answers true.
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
    // The task holds the request, so a caller may drop it early. A failed Open passes null to
    // Finish, which still marks the request done.
    AssetWorker::Instance().Enqueue([req] { req->Finish(Open(req->path())); });
    return req;
}

// The names come out sorted, because entries_ is an ordered map.
std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (auto& [n, e] : entries_) names.push_back(n);
    return names;
}

// The pointer leads into entries_ and is valid only while the bundle lives.
const AssetBundle::Entry* AssetBundle::FindEntry(const std::string& assetName) const {
    auto it = entries_.find(assetName);
    return it == entries_.end() ? nullptr : &it->second;
}

// The lock covers the whole read, so a load on the main thread may wait for the worker to finish
// reading a large entry.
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
    // zip_fread may give less than asked, so the loop runs until the buffer is full, the entry
    // ends (0) or an error occurs (negative). For an entry declared as 100 bytes the buffer holds
    // 101: reading exactly 100 is accepted, while 99 or 101 is refused below. An empty entry reads
    // 0 bytes and is valid.
    while (got < zip_int64_t(bytes.size()) && (n = zip_fread(f, bytes.data() + got, bytes.size() - size_t(got))) > 0)
        got += n;
    // Closed before the results are judged, so the handle is released on the failing paths too.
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

// Does both halves of a load on the calling thread. It touches the page and cutout caches, so it
// belongs on the main thread.
std::shared_ptr<void> AssetBundle::LoadNow(const std::string& assetName, AssetKind kind) {
    const Entry* e = Resolve(assetName, kind);
    if (!e) return nullptr;
    if (auto cached = CachedImage(*e, kind)) return cached;
    if (e->kind == "image") {
        // The page now, its pixels decoded on a worker until something reads them.
        std::shared_ptr<Texture> page = MakePage(*e);
        // The local page pointer matters: the cache holds the page weakly, and CachedImage has to
        // find it there.
        return page ? CachedImage(*e, kind) : nullptr;
    }
    // A failure normally comes back as an adoption too, one that logs the reason and gives null.
    auto adopt = Decode(*e, kind);
    return adopt ? adopt() : nullptr;
}

// Ends in one of three ways: completed at once (cached, missing or of the wrong kind), waiting for
// a page whose pixels are still being decoded, or decoded from the archive by the worker. Only the
// last two are tracked for adoption.
std::shared_ptr<AssetRequest> AssetBundle::LoadAsync(const std::string& assetName, AssetKind kind) {
    auto req = std::make_shared<AssetRequest>(name_, assetName, kind);
    const Entry* e = Resolve(assetName, kind);
    if (!e) {
        req->Complete(nullptr);
        return req;
    }
    // The tasks and adoptions carry this copy, so they hold no pointer into entries_.
    Entry entry = *e;
    // A region of a page still being decoded is answered once the page's pixels are there.
    std::shared_ptr<Texture> page = LivePage(e->file);
    std::shared_ptr<PictureDecode> decoding = page ? page->pendingDecode() : nullptr;
    // Passing false asks whether an answer exists without cutting one. A texture of the whole
    // page, or a cutout still alive, is therefore answered at once further down; only a region yet
    // to be cut waits for the pixels. Sprites do not wait, as they merely refer to the page.
    if (kind == AssetKind::Texture && decoding && !CachedImage(*e, kind, false)) {
        AssetWorker::Instance().Enqueue([self = shared_from_this(), req, entry, decoding] {
            decoding->Wait();
            req->SetDecoded([weakSelf = std::weak_ptr<AssetBundle>(self), entry]() -> std::shared_ptr<void> {
                auto live = weakSelf.lock();
                return live ? live->CachedImage(entry, AssetKind::Texture) : nullptr;
            });
        });
        AssetAdoption::Instance().Track(req);
        return req;
    }
    if (auto cached = CachedImage(*e, kind)) {
        req->Complete(std::move(cached));
        return req;
    }
    // Capturing the bundle strongly keeps its archive open until the worker has read the entry.
    AssetWorker::Instance().Enqueue(
        [self = shared_from_this(), req, entry, kind] { req->SetDecoded(self->Decode(entry, kind)); });
    AssetAdoption::Instance().Track(req);
    return req;
}

// Null both when no page was ever made and when its last user has let go of it. Main thread only,
// like the map it reads.
std::shared_ptr<Texture> AssetBundle::LivePage(const std::string& file) const {
    auto it = caches_->pages.find(file);
    return it == caches_->pages.end() ? nullptr : it->second.lock();
}

// Makes the shared page for an entry's file. A PNG's size can be had without decoding, so its
// texture is returned at once and the pixels follow; other formats are decoded right here. The
// cache does not own the page, so the caller must hold the result.
std::shared_ptr<Texture> AssetBundle::MakePage(const Entry& e) {
    const std::string where = name_ + ": asset \"" + e.name + "\"";
    auto bytes = ReadFile(e.file);  // here, so a damaged entry fails its checksum at once
    if (!bytes) {
        Log::Warning("assets: " + where + ": file \"" + e.file + "\" is missing or unreadable");
        return nullptr;
    }
    std::shared_ptr<Texture> page;
    int w = 0, h = 0;
    if (PictureFile::PngSize(*bytes, w, h)) {
        if (!PictureFile::Fits(w, h)) {
            Log::Warning("assets: " + where + ": " + PictureFile::TooLarge(w, h));
            return nullptr;
        }
        // Checked before the page is handed out, while the load can still answer null. Once the
        // caller has the texture, a decoding error comes too late for that.
        if (!PictureFile::PngIntact(*bytes)) {
            Log::Warning("assets: " + where + ": \"" + e.file + "\" is damaged (a checksum does not match)");
            return nullptr;
        }
        // Shared so that copying the decode function does not copy the file's bytes. They are
        // emptied after the decode, so this function works once; later decodes use the source set
        // below.
        auto encoded = std::make_shared<std::vector<uint8_t>>(std::move(*bytes));
        auto decode = std::make_shared<PictureDecode>([encoded](std::string& error) {
            SDL_Surface* s = PictureFile::Decode(*encoded, error);
            *encoded = {};
            return s;
        });
        page = Texture::Decoding(w, h, decode, Stem(e.file));
        AssetWorker::Instance().Enqueue([decode] { decode->Wait(); });
    } else {
        std::string error;
        SDL_Surface* s = PictureFile::Decode(*bytes, error);
        if (!s) {
            Log::Warning("assets: " + where + ": " + error);
            return nullptr;
        }
        page = Texture::Adopt(s, Stem(e.file));
    }
    if (page) {
        page->SetSource(SourceOf(e.file));
        caches_->pages[e.file] = page;
    }
    return page;
}

// The function reads the file from the archive again on each call. It holds the bundle strongly,
// so a page keeps its bundle and archive open for as long as it keeps this source. That makes no
// ownership cycle, because the caches refer to pages weakly.
Texture::Source AssetBundle::SourceOf(const std::string& file) {
    return [self = shared_from_this(), file](std::string& error) -> SDL_Surface* {
        auto bytes = self->ReadFile(file);
        if (!bytes) {
            error = "file \"" + file + "\" is missing or unreadable";
            return nullptr;
        }
        return PictureFile::Decode(*bytes, error);
    };
}

// Answers from memory only and never reads the archive. Each sprite request makes a new Sprite on
// the shared page, while texture requests share one object. Null can mean that there is no live
// page, that the rect lies outside it (logged), or that a cut was needed and not allowed.
std::shared_ptr<void> AssetBundle::CachedImage(const Entry& e, AssetKind kind, bool cut) {
    if (e.kind != "image") return nullptr;
    std::shared_ptr<Texture> page = LivePage(e.file);
    auto outside = [&] {
        Log::Warning("assets: " + name_ + ": asset \"" + e.name + "\": its rect lies outside \"" + e.file + "\"");
        return nullptr;
    };
    if (kind == AssetKind::Sprite) {
        if (!page) return nullptr;
        const SDL_Rect r = RectOf(e, page->width(), page->height());
        if (!Inside(r, page->width(), page->height())) return outside();
        auto s = Sprite::Create(page, Rect{float(r.x), float(r.y), float(r.w), float(r.h)}, {e.pivot[0], e.pivot[1]},
                                e.ppu, {e.border[0], e.border[1], e.border[2], e.border[3]});
        if (s) s->name = e.name;
        return s;
    }
    // Looked up before the page is tested, so a cutout still in use is found even when the page is
    // no longer live.
    auto it = caches_->cutouts.find(e.name);
    if (auto kept = it == caches_->cutouts.end() ? nullptr : it->second.lock()) return kept;
    if (!page) return nullptr;
    // A page already in memory answers at once: whole, or with the region cut from it rather than decoded again.
    const SDL_Rect r = RectOf(e, page->width(), page->height());
    // With a page of 256 by 256, a rect of 0, 0, 256, 256 gives the page itself, while 0, 0, 128,
    // 256 goes on to be cut.
    if (Whole(r, page->width(), page->height())) return page;
    // Comes before the bounds test, so a mere query logs nothing; the warning is left to the call
    // that really cuts.
    if (!cut) return nullptr;
    if (!Inside(r, page->width(), page->height())) return outside();
    auto t = Texture::FromRegion(page, r, e.name);
    if (t) caches_->cutouts[e.name] = t;
    return t;
}

// The half of a load that may run on the worker. It must not touch the page or cutout caches,
// which belong to the main thread; whatever needs them goes into the returned adoption. Failures
// are wrapped the same way, so their warning is logged at adoption and the request still
// completes, with null.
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
                // Left to the adoption because it needs the main thread, unlike the decoding
                // above.
                clip->LoadAudioData();  // the OpenAL buffer, when there is a device
                return clip;
            };
        }
        case AssetKind::TextAsset: {
            auto t = std::make_shared<TextAsset>();
            t->name = e.name;
            // The bytes are taken as they are, with no check or conversion of their encoding.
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
            // Values that are not strings are skipped without a warning; the other labels still
            // load.
            for (auto& [k, v] : j.items())
                if (v.is_string()) l->labels.emplace(k, v.get<std::string>());
            return [l] { return std::shared_ptr<void>(l); };
        }
        // Sprite and Texture have already left at the top. The null adoption returned below counts
        // as a null result in both LoadNow and AssetRequest::isDone.
        default:
            break;
    }
    return nullptr;
}

// Decodes a picture at most once for requests that overlap: the first one fills the shared
// DecodedImage and the others wait for it. The adoption then turns the surface into a page on the
// main thread and answers from that page.
AssetRequest::Adoption AssetBundle::DecodeImage(const Entry& e, AssetKind kind) {
    std::string where = name_ + ": asset \"" + e.name + "\"";
    std::shared_ptr<DecodedImage> img;
    {
        // Held just long enough to find or create the slot. Decoding under it would hold up
        // requests for other pictures as well. The slot is weak, so the picture goes away with the
        // last adoption that uses it.
        std::lock_guard lock(caches_->decodingMutex);
        auto& slot = caches_->decoding[e.file];
        img = slot.lock();
        if (!img) slot = img = std::make_shared<DecodedImage>();
    }
    bool rectOutside = false;
    {
        std::lock_guard lock(img->mutex);
        if (!img->done) {
            if (auto bytes = ReadFile(e.file))
                img->surface = PictureFile::Decode(*bytes, img->error);
            else
                img->error = "file \"" + e.file + "\" is missing or unreadable";
            img->done = true;
        }
        // The surface can be null without an error, when an earlier adoption has already given it
        // to a page. rectOutside then stays false, and CachedImage tests the rect against the page
        // instead.
        if (img->surface) {
            const int w = img->surface->w, h = img->surface->h;
            const SDL_Rect r = RectOf(e, w, h);
            rectOutside = !Inside(r, w, h);
        }
    }

    // Weak, so a finished request that nobody polls does not keep the bundle open.
    std::weak_ptr<AssetBundle> weakSelf = weak_from_this();
    return [weakSelf, img, e, kind, rectOutside, where]() -> std::shared_ptr<void> {
        if (!img->error.empty()) {
            Log::Warning("assets: " + where + ": " + img->error);
            return nullptr;
        }
        if (rectOutside) {
            Log::Warning("assets: " + where + ": its rect lies outside \"" + e.file + "\"");
            return nullptr;
        }
        auto self = weakSelf.lock();
        if (!self) {
            // The bundle is gone: the picture is still given, whole, as a region or as a sprite of it.
            std::lock_guard lock(img->mutex);
            auto page = Texture::Adopt(img->surface, Stem(e.file));
            // The texture owns the surface now; clearing the pointer keeps the DecodedImage
            // destructor from freeing it again.
            img->surface = nullptr;
            if (!page) return nullptr;
            const SDL_Rect r = RectOf(e, page->width(), page->height());
            if (kind == AssetKind::Texture)
                return Whole(r, page->width(), page->height()) ? page : Texture::FromRegion(page, r, e.name);
            auto s =
                Sprite::Create(page, Rect{float(r.x), float(r.y), float(r.w), float(r.h)}, {e.pivot[0], e.pivot[1]},
                               e.ppu, {e.border[0], e.border[1], e.border[2], e.border[3]});
            if (s) s->name = e.name;
            return s;
        }
        // When a page of this file is already live, the surface is left in img and freed with it,
        // so assets of one file go on sharing a single page.
        if (!self->LivePage(e.file)) {
            std::lock_guard lock(img->mutex);
            if (auto page = Texture::Adopt(img->surface, Stem(e.file))) {
                page->SetSource(self->SourceOf(e.file));
                self->caches_->pages[e.file] = page;
            }
            img->surface = nullptr;
        }
        // The page this decode made is gone since: make it again.
        std::shared_ptr<Texture> page = self->LivePage(e.file);
        // Reads the file again, here on the main thread. The local pointer must last until
        // CachedImage has looked the page up, since the cache alone would not keep it.
        if (!page) page = self->MakePage(e);
        return page ? self->CachedImage(e, kind) : nullptr;
    };
}

}  // namespace engine
