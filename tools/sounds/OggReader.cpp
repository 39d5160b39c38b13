// Ogg Vorbis decoding; see OggReader.h. Depends on libvorbisfile.
#include "OggReader.h"

#include <cstdio>
#include <cstring>

#include <vorbis/vorbisfile.h>

namespace sounds {
namespace {

// Decodes Ogg Vorbis from disk or from a string through one shared loop, once libvorbisfile has
// opened the stream. For a string, the callbacks move a cursor over the caller's bytes, which are
// not copied. decodeOpen closes the file on both of its exits, so the cursor on readBytes's stack
// is still alive whenever a callback runs. A stream that cannot be opened gives an empty result
// with ok false.
struct Memory {
    const std::string* bytes;
    size_t at = 0;
};

size_t readMemory(void* out, size_t size, size_t count, void* source) {
    Memory* m = static_cast<Memory*>(source);
    size_t wanted = size * count;
    size_t left = m->bytes->size() - m->at;
    size_t n = wanted < left ? wanted : left;
    std::memcpy(out, m->bytes->data() + m->at, n);
    m->at += n;
    return size ? n / size : 0;
}

// Returns -1 and leaves the cursor where it was when the target lies outside the bytes; the very
// end is allowed, since libvorbisfile seeks there to learn the size.
int seekMemory(void* source, ogg_int64_t offset, int whence) {
    Memory* m = static_cast<Memory*>(source);
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m->at)
                                                                    : static_cast<ogg_int64_t>(m->bytes->size());
    ogg_int64_t to = base + offset;
    if (to < 0 || to > static_cast<ogg_int64_t>(m->bytes->size())) return -1;
    m->at = static_cast<size_t>(to);
    return 0;
}

long tellMemory(void* source) { return static_cast<long>(static_cast<Memory*>(source)->at); }

DecodedSound decodeOpen(OggVorbis_File& file) {
    DecodedSound out;
    vorbis_info* info = ov_info(&file, -1);
    out.rate = static_cast<int>(info->rate);
    out.channels.assign(static_cast<size_t>(info->channels), {});
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        long n = ov_read_float(&file, &pcm, 4096, &section);
        if (n < 0) {
            ov_clear(&file);
            return out;
        }
        if (n == 0) break;
        for (size_t c = 0; c < out.channels.size(); ++c) out.channels[c].insert(out.channels[c].end(), pcm[c], pcm[c] + n);
    }
    // ok needs as many samples per channel as the stream's own total; a negative read has already
    // returned above with ok still false.
    out.ok = !out.channels.empty() && ov_pcm_total(&file, -1) == static_cast<ogg_int64_t>(out.channels[0].size());
    ov_clear(&file);
    return out;
}

}  // namespace

DecodedSound OggReader::readFile(const std::string& path) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) return {};
    return decodeOpen(file);
}

DecodedSound OggReader::readBytes(const std::string& bytes) {
    Memory memory{&bytes};
    ov_callbacks callbacks{readMemory, seekMemory, nullptr, tellMemory};
    OggVorbis_File file;
    if (ov_open_callbacks(&memory, &file, nullptr, 0, callbacks) != 0) return {};
    return decodeOpen(file);
}

}  // namespace sounds
