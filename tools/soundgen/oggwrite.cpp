/*
 * Turns interleaved float samples into a complete Ogg Vorbis stream held in a string. Samples pass
 * in chunks through the Vorbis analysis state, which yields blocks and then packets; the Ogg
 * stream gathers the packets into pages, and Append copies each page to the result. The three
 * header packets must go in first, and a zero-length write must follow the last samples so that
 * the encoder can close the stream.
 */
#include "oggwrite.h"

#include <vorbis/vorbisenc.h>

#include <cstdlib>

namespace {

void Append(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

}  // namespace

std::string EncodeOggVorbis(const std::vector<float>& samples, int channels, int rate, float quality) {
    vorbis_info info;
    vorbis_info_init(&info);
    // The channel test also guards the division by channels below. Only info is set up at this
    // point, so it alone is cleared.
    if (channels < 1 || vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
        vorbis_info_clear(&info);
        return std::string();
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "soundgen");
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // A fixed serial number keeps the output the same from build to build.
    ogg_stream_init(&stream, 0x43686f63);

    std::string out;
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // Flushing ends the header pages here, since Vorbis wants the audio to begin on a fresh page.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);

    const long frames = static_cast<long>(samples.size() / static_cast<size_t>(channels));
    const long chunk = 4096;
    long done = 0;
    bool eos = false;
    bool finished = false;
    while (!eos) {
        if (!finished) {
            // 10000 frames go in as 4096, 4096 and 1808; the next round finds a count of 0 and
            // ends the stream.
            const long count = frames - done < chunk ? frames - done : chunk;
            if (count > 0) {
                float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
                for (long i = 0; i < count; ++i)
                    for (int c = 0; c < channels; ++c)
                        buffer[c][i] = samples[static_cast<size_t>((done + i) * channels + c)];
                vorbis_analysis_wrote(&dsp, static_cast<int>(count));
                done += count;
            } else {
                vorbis_analysis_wrote(&dsp, 0);  // end of stream
                finished = true;
            }
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // No packet is taken from this call, because the bitrate manager hands them out below.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    Append(out, page);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
        if (finished && !eos) {
            while (ogg_stream_flush(&stream, &page) != 0) {
                Append(out, page);
                if (ogg_page_eos(&page)) eos = true;
            }
            // Ends the loop even if no page carried the end flag.
            eos = true;
        }
    }
    // The block and dsp states refer to info, so info is cleared last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}
