// A tiny tmpfs of the test's own, so that a store can meet a full or a read-only disk for real.
// It is mounted in a mount namespace private to the test process (no other process sees it, and
// it goes with the process); it needs the rights to mount, so tests check available() first.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

class SmallDisk {
public:
    // Mounts a tmpfs of `bytes` on `folder` (made when missing).
    explicit SmallDisk(std::string folder, size_t bytes = 512 * 1024) : folder_(std::move(folder)) {
        std::error_code ec;
        std::filesystem::create_directories(folder_, ec);
        if (unshare(CLONE_NEWNS) != 0) {
            why_ = std::string("no mount namespace: ") + std::strerror(errno);
            return;
        }
        // What is mounted from here on stays in this process's namespace.
        if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            why_ = std::string("cannot make mounts private: ") + std::strerror(errno);
            return;
        }
        const std::string options = "size=" + std::to_string(bytes);
        if (mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            why_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~SmallDisk() {
        if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool available() const { return mounted_; }
    const std::string& whyNot() const { return why_; }
    const std::string& folder() const { return folder_; }

    // Fills every free byte with a file of its own; true when the disk is full.
    bool fill() {
        const std::string filler = folder_ + "/filler";
        int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd < 0) return false;
        std::vector<char> block(4096, 'f');
        bool stopped = false, full = false;
        for (int i = 0; i < 1 << 20 && !stopped; ++i) {
            if (::write(fd, block.data(), block.size()) < 0) stopped = true;
        }
        // Single bytes into the last partial page, so that not even a byte is left.
        for (int i = 0; i < 8192; ++i) {
            if (::write(fd, block.data(), 1) < 0) {
                full = errno == ENOSPC;
                break;
            }
        }
        ::close(fd);
        return full;
    }
    void makeRoom() { ::unlink((folder_ + "/filler").c_str()); }

    bool setReadOnly(bool on) {
        return mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | (on ? MS_RDONLY : 0), nullptr) == 0;
    }

private:
    std::string folder_;
    std::string why_;
    bool mounted_ = false;
};
