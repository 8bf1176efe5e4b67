#pragma once
// A font file of a bundle, kept as its bytes: the interface opens it at the sizes it needs.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Font {
public:
    std::string name;
    std::vector<uint8_t> bytes;
};

}  // namespace engine
