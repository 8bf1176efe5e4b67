// sfxgen <params.sfx.json> <out.wav>: synthesises one sound effect.
#include <cstdio>
#include <exception>

#include "SfxParams.h"
#include "Synth.h"
#include "WavWriter.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sfxgen <params.sfx.json> <out.wav>\n");
        return 1;
    }
    try {
        const sfxgen::SfxParams params = sfxgen::LoadParams(argv[1]);
        std::vector<double> samples;
        // Render sees only the parsed values, so its ParamError gets the input path prefixed here;
        // the outer handler then prints it and returns 1.
        try {
            samples = sfxgen::Synth::Render(params);
        } catch (const sfxgen::ParamError& e) {
            throw sfxgen::ParamError(std::string(argv[1]) + ": " + e.what());
        }
        // Runs last because Write truncates its target: a failed load or render leaves an existing
        // output file as it was.
        sfxgen::WavWriter::Write(argv[2], sfxgen::Synth::ToPcm16(samples), sfxgen::kSampleRate);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sfxgen: error: %s\n", e.what());
        return 1;
    }
    return 0;
}
