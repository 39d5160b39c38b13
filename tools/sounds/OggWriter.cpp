// Ogg Vorbis output; see OggWriter.h. Depends on libvorbis, libvorbisenc, libogg.
#include "OggWriter.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include <vorbis/vorbisenc.h>

namespace sounds {
namespace {

// Turns planar samples into the bytes of an Ogg Vorbis stream, and puts finished bytes on disk.
// encode feeds libvorbis a chunk of samples at a time, takes out the blocks that are ready, turns
// them into packets and gathers the Ogg pages those fill, header before body. Its clean-up runs in
// the reverse order of the set-up, because the later objects refer to the earlier ones.
void appendPage(const ogg_page& page, std::string& bytes) {
    bytes.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    bytes.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

}  // namespace

bool OggWriter::encode(const Channels& samples, int sampleRate, float quality, int serial,
                       std::string& bytes, std::string& error) {
    bytes.clear();
    vorbis_info info;
    vorbis_info_init(&info);
    const int channels = static_cast<int>(samples.size());
    // Zero channels is tested first, so samples[0] exists in the loop below; at this point info is
    // the only thing to clear.
    if (channels == 0 || vorbis_encode_init_vbr(&info, channels, sampleRate, quality) != 0) {
        vorbis_info_clear(&info);
        error = "the Vorbis encoder refused " + std::to_string(sampleRate) + " Hz with " + std::to_string(channels) +
                " channel(s)";
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "hearth sounds");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    ogg_packet header, commentPacket, codebook;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebook);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codebook);
    // Flushing here gives the headers pages of their own, so the audio starts on a fresh page as
    // the Vorbis format requires.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(page, bytes);

    const size_t chunk = 1024;
    size_t done = 0;
    bool ended = false;
    while (!ended) {
        // The first channel's size drives the loop, so the others must be at least as long. 2500
        // samples give counts of 1024, 1024, 452 and then 0, and the 0 tells libvorbis that the
        // sound has ended.
        size_t count = std::min(chunk, samples[0].size() - done);
        if (count == 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (int c = 0; c < channels; ++c) {
                for (size_t i = 0; i < count; ++i) buffer[c][i] = samples[static_cast<size_t>(c)][done + i];
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            done += count;
        }
        // A chunk may complete several blocks or none, so all that is ready is drained before the
        // next one goes in.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    appendPage(page, bytes);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        // After the end mark the last partial page is forced out, and ended is set whatever the
        // pages say, so the loop cannot come round again.
        if (count == 0 && !ended) {
            while (ogg_stream_flush(&stream, &page) != 0) {
                appendPage(page, bytes);
                if (ogg_page_eos(&page)) ended = true;
            }
            ended = true;
        }
    }

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return true;
}

bool OggWriter::writeFile(const std::string& path, const std::string& bytes, std::string& error) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing before the test brings out errors that show only when buffered bytes are
        // written.
        out.close();
        if (!out) {
            std::remove(temporary.c_str());
            error = "cannot write " + temporary;
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        error = "cannot rename " + temporary + " to " + path;
        return false;
    }
    return true;
}

}  // namespace sounds
