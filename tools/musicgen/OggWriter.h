#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Renderer.h"

namespace musicgen {

class OggWriter {
public:
    // Ogg Vorbis at the given VBR quality. The stream serial is fixed, so equal audio gives equal bytes.
    static std::vector<uint8_t> Encode(const Stereo& audio, const std::string& title, float quality = 0.4f);
    static void Write(const std::string& path, const std::vector<uint8_t>& bytes);
};

}  // namespace musicgen
