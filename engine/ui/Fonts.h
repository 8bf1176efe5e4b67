#pragma once
// Fonts found by name: registered bytes (a bundle's font assets) or built-in names mapped to installed font
// files. Each name and pixel size is opened once and kept.
#include <cstdint>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Fonts {
public:
    static void Register(const std::string& name, std::vector<uint8_t> bytes);
    // The font at a pixel size. An unknown name falls back to the default font (logged once); null only when no
    // font opens at all.
    static TTF_Font* Get(const std::string& name, int pixelSize);
    // The file a built-in name reads ("Bangers", "LiberationSans", "Arial", "" = default); empty when none.
    static std::string BuiltInPath(const std::string& name);
    static bool Has(const std::string& name);
    // Closes every opened font (registered bytes stay).
    static void CloseAll();

    static constexpr const char* defaultName = "LiberationSans";
};

}  // namespace engine
