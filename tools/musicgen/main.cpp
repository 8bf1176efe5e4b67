/*
 * Turns one score file into one Ogg file: load, render the loop, encode, write. A std::exception
 * from any step ends as one line on stderr and exit code 1.
 */
#include <cstdio>
#include <exception>

#include "OggWriter.h"
#include "Renderer.h"
#include "Score.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: musicgen <score.score.json> <out.ogg>\n");
        return 1;
    }
    try {
        musicgen::Score score = musicgen::LoadScore(argv[1]);
        musicgen::Stereo loop = musicgen::Renderer::RenderLoop(score);
        musicgen::OggWriter::Write(argv[2], musicgen::OggWriter::Encode(loop, score.title));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "musicgen: error: %s\n", e.what());
        return 1;
    }
    return 0;
}
