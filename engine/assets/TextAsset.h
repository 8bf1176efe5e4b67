#pragma once
// A text file of a bundle (JSON tables, catalogues), kept as UTF-8.
#include <string>

namespace engine {

class TextAsset {
public:
    std::string name;
    std::string text;
};

}  // namespace engine
