/*
 * Encodes a sine tone to Ogg Vorbis in memory and can make its last page claim a false length.
 * Samples go into the Vorbis analyser in chunks, come back as blocks, become packets, and are
 * gathered into Ogg pages that are appended to the result. Claim alters a page just before Append
 * copies it. WriteFileBytes puts such bytes on disk.
 */
#include "gklib/support/oggtone.h"

#include <cmath>
#include <cstdio>

#include <vorbis/vorbisenc.h>

namespace {

// The last page's granule position (its count of sample frames) is
// rewritten to claim another length, and its checksum made again.
void Claim(ogg_page& page, const ToneSpec& spec) {
    // A negative claim leaves the real length, and pages without the end-of-stream flag are not
    // touched.
    if (spec.claimedSeconds < 0.0 || !ogg_page_eos(&page)) return;
    ogg_int64_t frames = static_cast<ogg_int64_t>(spec.claimedSeconds * spec.rate + 0.5);
    // The position is 8 bytes from offset 6 of the page header, lowest byte first. A claim of 2
    // seconds at 22050 Hz is 44100 (0xAC44), stored as 44 AC and six zeros.
    for (int i = 0; i < 8; ++i) page.header[6 + i] = static_cast<unsigned char>(frames >> (8 * i));
    // The checksum covers the header, so a reader would reject the altered page without this.
    ogg_page_checksum_set(&page);
}

// A page only points into the stream's own buffers, which later calls reuse, so its bytes are
// copied at once.
void Append(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

}  // namespace

std::string EncodeOggTone(const ToneSpec& spec) {
    vorbis_info info;
    vorbis_info_init(&info);
    // Fails for a rate and channel count the encoder has no mode for; the caller then gets an
    // empty string.
    if (vorbis_encode_init_vbr(&info, spec.channels, spec.rate, 0.4f) != 0) {
        vorbis_info_clear(&info);
        return std::string();
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1234);

    std::string out;
    ogg_packet header, headerComment, headerCode;
    // A Vorbis stream must begin with these three packets in this order.
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // Flushing forces the headers out although they may not fill a page, so the audio starts on a
    // new page, as Vorbis in Ogg requires.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);

    // Rounded to the nearest frame: 0.25 s at 22050 Hz is 5512.5, so 5513 frames, sent as five
    // chunks of 1024 and one of 393.
    const long frames = static_cast<long>(spec.seconds * spec.rate + 0.5);
    const long chunk = 1024;
    long done = 0;
    bool eos = false;
    while (!eos) {
        long count = frames - done < chunk ? frames - done : chunk;
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (long i = 0; i < count; ++i) {
                // Time is counted from the start of the tone and not of the chunk, so the wave
                // runs on without a jump between chunks.
                double t = static_cast<double>(done + i) / spec.rate;
                float v = static_cast<float>(spec.amplitude * std::sin(2.0 * M_PI * spec.frequency * t));
                for (int c = 0; c < spec.channels; ++c) buffer[c][i] = v;
            }
            done += count;
        }
        // A count of 0 tells the encoder that the input has ended; it then marks the final packet,
        // which sets the end flag on the last page.
        vorbis_analysis_wrote(&dsp, static_cast<int>(count > 0 ? count : 0));
        // The encoder buffers input, so one chunk may yield no block or several.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (!eos && ogg_stream_pageout_fill(&stream, &page, spec.pageBytes) != 0) {
                    Claim(page, spec);
                    Append(out, page);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
        if (count <= 0 && !eos) {
            // Everything is in; flush what the stream still holds.
            while (ogg_stream_flush(&stream, &page) != 0) {
                Claim(page, spec);
                Append(out, page);
                if (ogg_page_eos(&page)) eos = true;
            }
            // Ends the loop even if no page carried the end flag.
            eos = true;
        }
    }

    // vorbis_info goes last because the encoder state refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    // The file is closed even after a short write, and a failed close counts as failure because
    // buffered bytes may be written only then.
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}
