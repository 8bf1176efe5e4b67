/*
 * Encodes a stereo buffer to Ogg Vorbis in memory and writes byte buffers to disk. Samples pass in
 * chunks through the Vorbis analysis state, come out as blocks, then packets, and are gathered
 * into Ogg pages that Append copies to the result. The header packets must precede all audio, and
 * the libraries' states are released by hand.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <stdexcept>

#include "Score.h"
#include "Synth.h"

namespace musicgen {

namespace {

constexpr int kSerial = 0x54455353;

void Append(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<uint8_t> OggWriter::Encode(const Stereo& audio, const std::string& title, float quality) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    // Only vi exists at this point, so it is the only state to clear before throwing.
    if (vorbis_encode_init_vbr(&vi, 2, kSampleRate, quality) != 0) {
        vorbis_info_clear(&vi);
        throw std::runtime_error("the Vorbis encoder refused its settings");
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    if (!title.empty()) vorbis_comment_add_tag(&vc, "TITLE", title.c_str());

    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, kSerial);

    std::vector<uint8_t> out;
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    // Flushing after the three header packets closes their page, because Vorbis audio must begin
    // on a fresh one.
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&os, &page) != 0) Append(out, page);

    const size_t frames = audio.Frames();
    const size_t chunk = 4096;
    size_t pos = 0;
    bool eos = false;
    // Ends on the page flagged as last, not when input runs out, since the encoder still holds
    // samples then.
    while (!eos) {
        if (pos < frames) {
            size_t n = std::min(chunk, frames - pos);
            // Channel length comes from left alone, so right must be at least as long.
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i) {
                buffer[0][i] = audio.left[pos + i];
                buffer[1][i] = audio.right[pos + i];
            }
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            pos += n;
        } else {
            vorbis_analysis_wrote(&vd, 0);  // end of stream
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page) != 0) {
                    Append(out, page);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
    }

    // Teardown runs in reverse: the block uses vd, and vd uses vi.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

void OggWriter::Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error(path + ": cannot create the file");
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the expression so the file is closed even after a short write; it also
    // reports failures in flushing buffered bytes.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) throw std::runtime_error(path + ": write failed");
}

}  // namespace musicgen
