// oggBuilder: drives the reference encoder frame block by frame block and
// collects its pages.
// Depends on libvorbisenc, libogg.
#include "tools/writers/oggBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vorbis/vorbisenc.h>

namespace {

// Encodes interleaved 16-bit samples as an Ogg Vorbis stream held in a string. OggVorbisBuild
// writes the header pages, then feeds the encoder up to 1024 frames at a time and calls drain
// after each feed to move finished blocks through packets into pages. A write of zero frames ends
// the stream, and a last flush collects what is left. OggTone makes simple input for it.
constexpr int blockFrames = 1024;

// The page points into the stream's own buffers, so its bytes are copied before the next call on
// that stream.
void AppendPage(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

// Owns the library's state for one stream. dsp keeps a pointer to info and block one to dsp, so
// the object must not be copied or moved in memory.
struct encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;

    encoder(int channels, long rate) {
        vorbis_info_init(&info);
        // A constructor that throws never reaches the destructor, so info is cleared by hand on
        // failure. The quality 0.4 lies on the library's scale from -0.1 to 1.
        if (vorbis_encode_init_vbr(&info, channels, rate, 0.4f) != 0) {
            vorbis_info_clear(&info);
            throw std::runtime_error("vorbis_encode_init_vbr failed");
        }
        vorbis_comment_init(&comment);
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, 1);
    }
    ~encoder() {
        // Clears in reverse order of setup, because block and dsp still refer to what was set up
        // before them.
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    encoder(const encoder&) = delete;
    encoder& operator=(const encoder&) = delete;

    void headers(std::string& out) {
        ogg_packet header, commentHeader, codeHeader;
        vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
        ogg_stream_packetin(&stream, &header);
        ogg_stream_packetin(&stream, &commentHeader);
        ogg_stream_packetin(&stream, &codeHeader);
        ogg_page page;
        // Flushing, unlike pageout, forces out pages that are not full, so the audio packets start
        // on a fresh page as Vorbis in Ogg requires.
        while (ogg_stream_flush(&stream, &page) != 0) {
            AppendPage(out, page);
        }
    }

    // May add nothing to out: samples short of a whole block stay in dsp, and packets short of a
    // page stay in stream, until a later call.
    void drain(std::string& out) {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // No packet is asked for here because the bitrate manager hands packets out in the
            // loop below.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    AppendPage(out, page);
                }
            }
        }
    }
};

} // namespace

std::string OggVorbisBuild(int channels, long rate, const std::vector<int16_t>& samples) {
    encoder e(channels, rate);
    std::string out;
    e.headers(out);
    // The division drops an incomplete last frame.
    size_t frames = samples.size() / static_cast<size_t>(channels);
    for (size_t start = 0; start < frames; start += blockFrames) {
        // 2500 frames are fed as 1024, 1024 and 452.
        int count = static_cast<int>(std::min<size_t>(blockFrames, frames - start));
        // Ask for the buffer again for each chunk; vorbis_analysis_wrote then tells the encoder
        // how much of it was filled.
        float** planes = vorbis_analysis_buffer(&e.dsp, count);
        for (int i = 0; i < count; i++) {
            for (int c = 0; c < channels; c++) {
                planes[c][i] =
                    samples[(start + static_cast<size_t>(i)) * static_cast<size_t>(channels) +
                            static_cast<size_t>(c)] /
                    32768.0f;
            }
        }
        vorbis_analysis_wrote(&e.dsp, count);
        e.drain(out);
    }
    // Zero frames mean end of input. The encoder then releases its remaining blocks, so one more
    // drain has to follow.
    vorbis_analysis_wrote(&e.dsp, 0);
    e.drain(out);
    ogg_page page;
    while (ogg_stream_flush(&e.stream, &page) != 0) {
        AppendPage(out, page);
    }
    return out;
}

std::vector<int16_t> OggTone(int32_t frames, int32_t period) {
    std::vector<int16_t> samples(static_cast<size_t>(frames));
    for (int32_t i = 0; i < frames; i++) {
        // The peak is about a quarter of full scale. Period counts samples and must not be 0: a
        // period of 4 gives 0, 8000, 0, -8000.
        samples[static_cast<size_t>(i)] =
            static_cast<int16_t>(8000.0 * std::sin(2.0 * std::numbers::pi * i / period));
    }
    return samples;
}
