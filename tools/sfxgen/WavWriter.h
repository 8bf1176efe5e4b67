#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sfxgen {

// Minimal canonical RIFF/WAVE writer: 16-bit PCM mono, byte-for-byte reproducible.
class WavWriter {
public:
    static std::vector<std::uint8_t> Encode(const std::vector<std::int16_t>& pcm, int sampleRate);
    // Throws std::runtime_error naming the file when it cannot be written.
    static void Write(const std::string& path, const std::vector<std::int16_t>& pcm, int sampleRate);
};

}  // namespace sfxgen
