// Which file a path names now and in what state (inode, size, modification time): what was read
// from a file is kept while its stamp stays the same. Depends on POSIX stat.
#pragma once

#include <optional>
#include <string>

namespace eng {

struct FileStamp {
    unsigned long long inode = 0, size = 0;
    long long modifiedNs = 0;

    // The stamp of the file at `path` now; none when there is no such file.
    static std::optional<FileStamp> of(const std::string& path);

    bool operator==(const FileStamp& o) const {
        return inode == o.inode && size == o.size && modifiedNs == o.modifiedNs;
    }
    bool operator!=(const FileStamp& o) const { return !(*this == o); }
};

}  // namespace eng
