// Reads the pixel size of a PNG or JPEG from its header without decoding the picture.
// No dependencies beyond the standard library; corrupt and truncated files give false.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace eng {

struct ImageInfo {
    enum class Format { Unknown, Png, Jpeg };

    Format format = Format::Unknown;
    int width = 0;   // pixels
    int height = 0;  // pixels

    // Reads only as much of the file as the header needs, once while the file stays the same.
    static bool readFile(const std::string& path, ImageInfo& out);
    static bool readBytes(const uint8_t* data, size_t size, ImageInfo& out);
    static bool readBytes(const std::string& bytes, ImageInfo& out) {
        return readBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out);
    }
};

}  // namespace eng
