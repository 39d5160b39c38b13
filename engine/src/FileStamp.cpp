// FileStamp: one stat call.
#include "eng/FileStamp.h"

#include <sys/stat.h>

namespace eng {

// Identifies a file's state by inode, size and modification time in nanoseconds (2 s and 5 ns give
// 2000000005); an empty path or failed stat gives nullopt.
std::optional<FileStamp> FileStamp::of(const std::string& path) {
    struct stat info {};
    if (path.empty() || stat(path.c_str(), &info) != 0) return std::nullopt;
    FileStamp stamp;
    stamp.inode = static_cast<unsigned long long>(info.st_ino);
    stamp.size = static_cast<unsigned long long>(info.st_size);
    stamp.modifiedNs = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    return stamp;
}

}  // namespace eng
