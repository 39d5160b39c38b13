// ImageInfo: PNG IHDR and JPEG start-of-frame parsing over a file or a byte buffer; what a file's
// header said is kept while the file stays the same one (inode, size, modification time), since
// screens ask for the same pictures again after every purge.
#include "eng/ImageInfo.h"

#include <cstring>
#include <fstream>
#include <mutex>
#include <unordered_map>

#include "eng/FileStamp.h"

namespace eng {
namespace {

// Random access to the bytes being inspected; reads past the end fail.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual bool readAt(uint64_t offset, uint8_t* out, size_t n) = 0;
};

class MemorySource : public ByteSource {
public:
    MemorySource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool readAt(uint64_t offset, uint8_t* out, size_t n) override {
        if (!data_ || offset > size_ || n > size_ - offset) return false;
        std::memcpy(out, data_ + offset, n);
        return true;
    }

private:
    const uint8_t* data_;
    size_t size_;
};

class FileSource : public ByteSource {
public:
    explicit FileSource(const std::string& path) : in_(path, std::ios::binary) {}
    bool ok() const { return static_cast<bool>(in_); }
    bool readAt(uint64_t offset, uint8_t* out, size_t n) override {
        in_.clear();
        in_.seekg(static_cast<std::streamoff>(offset));
        if (!in_) return false;
        in_.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n));
        return static_cast<size_t>(in_.gcount()) == n;
    }

private:
    std::ifstream in_;
};

uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
uint16_t bigEndian16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

bool readPng(ByteSource& src, ImageInfo& out) {
    // Signature, then the first chunk must be IHDR of length 13: width, height (big-endian).
    uint8_t h[24];
    if (!src.readAt(0, h, sizeof h)) return false;
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::memcmp(h, signature, 8) != 0) return false;
    if (bigEndian32(h + 8) != 13 || std::memcmp(h + 12, "IHDR", 4) != 0) return false;
    uint32_t w = bigEndian32(h + 16), ht = bigEndian32(h + 20);
    if (w == 0 || ht == 0 || w > 0x7FFFFFFFu || ht > 0x7FFFFFFFu) return false;
    out.format = ImageInfo::Format::Png;
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(ht);
    return true;
}

bool isStartOfFrame(uint8_t marker) {
    // C0..CF carry frame headers except DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool readJpeg(ByteSource& src, ImageInfo& out) {
    uint8_t b[2];
    if (!src.readAt(0, b, 2) || b[0] != 0xFF || b[1] != 0xD8) return false;
    uint64_t pos = 2;
    for (;;) {
        // A marker is 0xFF (any number of fill bytes) then a non-0xFF code.
        uint8_t byte = 0;
        if (!src.readAt(pos, &byte, 1) || byte != 0xFF) return false;
        do {
            ++pos;
            if (!src.readAt(pos, &byte, 1)) return false;
        } while (byte == 0xFF);
        ++pos;
        const uint8_t marker = byte;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length field
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA || marker == 0x00) return false;
        uint8_t len[2];
        if (!src.readAt(pos, len, 2)) return false;
        const uint16_t length = bigEndian16(len);
        if (length < 2) return false;
        if (isStartOfFrame(marker)) {
            uint8_t f[5];  // precision, height, width
            if (length < 7 || !src.readAt(pos + 2, f, sizeof f)) return false;
            const int height = bigEndian16(f + 1), width = bigEndian16(f + 3);
            if (width == 0 || height == 0) return false;  // height given later (DNL) is not supported
            out.format = ImageInfo::Format::Jpeg;
            out.width = width;
            out.height = height;
            return true;
        }
        pos += length;
    }
}

bool readAny(ByteSource& src, ImageInfo& out) {
    ImageInfo info;
    if (readPng(src, info) || readJpeg(src, info)) {
        out = info;
        return true;
    }
    return false;
}

}  // namespace

namespace {

struct KnownHeader {
    FileStamp stamp;
    bool ok = false;
    ImageInfo info;
};

// A few dozen bytes per picture file the game has, so it is never purged.
std::mutex knownMutex;
std::unordered_map<std::string, KnownHeader>& knownHeaders() {
    static std::unordered_map<std::string, KnownHeader> known;  // by path
    return known;
}

}  // namespace

bool ImageInfo::readFile(const std::string& path, ImageInfo& out) {
    const std::optional<FileStamp> stamp = FileStamp::of(path);
    if (!stamp) return false;
    KnownHeader now;
    now.stamp = *stamp;
    {
        std::lock_guard<std::mutex> lock(knownMutex);
        auto found = knownHeaders().find(path);
        if (found != knownHeaders().end() && found->second.stamp == now.stamp) {
            if (found->second.ok) out = found->second.info;
            return found->second.ok;
        }
    }
    FileSource src(path);
    ImageInfo read;
    now.ok = src.ok() && readAny(src, read);
    now.info = read;
    if (now.ok) out = read;
    std::lock_guard<std::mutex> lock(knownMutex);
    knownHeaders()[path] = now;
    return now.ok;
}

bool ImageInfo::readBytes(const uint8_t* data, size_t size, ImageInfo& out) {
    MemorySource src(data, size);
    return readAny(src, out);
}

}  // namespace eng
