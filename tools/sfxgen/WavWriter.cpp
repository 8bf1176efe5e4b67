/*
 * Builds a complete 16-bit mono WAV image in memory, then saves it in one write. Header fields and
 * samples all pass through the byte helpers, low byte first, so the output doesn't depend on the
 * host's byte order.
 */
#include "WavWriter.h"

#include <fstream>
#include <stdexcept>

namespace sfxgen {

namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}

// Low half first: 0x12345678 comes out as 78 56 34 12.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> WavWriter::Encode(const std::vector<std::int16_t>& pcm, int sampleRate) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts everything after the first 8 bytes: 100 samples give 200 data bytes, 236 here and a
    // 244-byte file.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second, at 2 bytes per mono sample.
    Put32(out, static_cast<std::uint32_t>(sampleRate) * 2);
    Put16(out, 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (std::int16_t s : pcm) {
        // The unsigned cast keeps the two's complement bits, so -2 is stored as FE FF.
        Put16(out, static_cast<std::uint16_t>(s));
    }
    return out;
}

void WavWriter::Write(const std::string& path, const std::vector<std::int16_t>& pcm, int sampleRate) {
    std::vector<std::uint8_t> bytes = Encode(pcm, sampleRate);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        throw std::runtime_error(path + ": cannot open for writing");
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error(path + ": write failed");
    }
}

}  // namespace sfxgen
