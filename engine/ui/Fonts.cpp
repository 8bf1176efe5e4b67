/*
 * Opens fonts by name and pixel size and keeps them in one Store for the whole process. Get tries
 * the opened fonts, then the name's bytes through BytesOf, which reads a built-in file when
 * nothing is registered, and turns to the default name if the bytes are missing or do not open.
 * Font pointers handed out earlier become invalid after Register for the same name and after
 * CloseAll, so callers should ask Get again rather than keep them.
 */
#include "engine/ui/Fonts.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>

#include "engine/core/Log.h"

namespace engine {
namespace {
struct Store {
    std::map<std::string, std::shared_ptr<std::vector<uint8_t>>> bytes;
    std::map<std::pair<std::string, int>, TTF_Font*> open;
    std::set<std::string> warned;
    // The fonts stay open while the program runs; at its end they and the font library are released, so nothing
    // the library made outlives it.
    ~Store() {
        // Fonts must be closed while the library is still initialised and while bytes, a member
        // destroyed after this body, is still alive. TTF_Init is counted, so TTF_Quit repeats
        // until the count is zero.
        for (auto& [key, font] : open)
            if (font) TTF_CloseFont(font);
        while (TTF_WasInit() > 0) TTF_Quit();
    }
};
Store& store() {
    static Store s;
    return s;
}

bool EnsureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        Log::Error("Fonts", std::string("TTF_Init failed: ") + TTF_GetError());
        return false;
    }
    return true;
}

std::shared_ptr<std::vector<uint8_t>> LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    auto v =
        std::make_shared<std::vector<uint8_t>>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An empty file is treated like a missing one.
    return v->empty() ? nullptr : v;
}

// Bytes of a name: registered first, then a built-in file.
std::shared_ptr<std::vector<uint8_t>> BytesOf(const std::string& name) {
    auto& s = store();
    if (auto it = s.bytes.find(name); it != s.bytes.end()) return it->second;
    std::string path = Fonts::BuiltInPath(name);
    if (path.empty()) return nullptr;
    auto b = LoadFile(path);
    // Only successful reads are kept; a missing file is looked for again on the next call.
    if (b) s.bytes[name] = b;
    return b;
}
}  // namespace

std::string Fonts::BuiltInPath(const std::string& name) {
    namespace fs = std::filesystem;
    std::vector<const char*> candidates;
    if (name == "Bangers")
        candidates = {"/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf"};
    else if (name.empty() || name == "LiberationSans" || name == "Arial")
        // DejaVu Sans reads best at small interface sizes; Comic Neue if it is missing.
        candidates = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                      "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf"};
    // With an error code, exists does not throw on a path it cannot examine, and the next
    // candidate is tried.
    std::error_code ec;
    for (const char* c : candidates)
        if (fs::exists(c, ec)) return c;
    return {};
}

void Fonts::Register(const std::string& name, std::vector<uint8_t> bytes) {
    auto& s = store();
    // Fonts opened from the old bytes would read freed memory.
    for (auto it = s.open.begin(); it != s.open.end();) {
        if (it->first.first == name) {
            TTF_CloseFont(it->second);
            it = s.open.erase(it);
        } else {
            ++it;
        }
    }
    s.bytes[name] = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
}

// Loads and keeps a built-in file as a side effect, but does not open it as a font, so Get can
// still fall back for a name that passes here.
bool Fonts::Has(const std::string& name) { return BytesOf(name) != nullptr; }

TTF_Font* Fonts::Get(const std::string& name, int pixelSize) {
    if (pixelSize < 1) pixelSize = 1;
    auto& s = store();
    if (auto it = s.open.find({name, pixelSize}); it != s.open.end()) return it->second;
    if (!EnsureTtf()) return nullptr;
    auto bytes = BytesOf(name);
    if (!bytes) {
        if (s.warned.insert(name).second) Log::Warning("Fonts", "unknown font \"" + name + "\", using the default");
        // Ends the recursion: the default has nothing further to fall back to.
        if (name == defaultName) return nullptr;
        return Get(defaultName, pixelSize);
    }
    // SDL reads this memory in place without copying it, so the vector must stay in the Store as
    // long as the font is open. The 1 passed below makes TTF_OpenFontRW free rw, also on failure.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!f) {
        if (s.warned.insert(name).second)
            Log::Warning("Fonts", "font \"" + name + "\" does not open: " + TTF_GetError());
        return name == defaultName ? nullptr : Get(defaultName, pixelSize);
    }
    // A fallback is stored only under the default name, not the one asked for, so bytes registered
    // later for that name take effect on the next Get.
    s.open[{name, pixelSize}] = f;
    return f;
}

void Fonts::CloseAll() {
    auto& s = store();
    for (auto& [k, f] : s.open)
        if (f) TTF_CloseFont(f);
    s.open.clear();
}

}  // namespace engine
