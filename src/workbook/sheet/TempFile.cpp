#include "workbook/sheet/TempFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

namespace fundara::sheet {

namespace {

constexpr int kAttempts = 100;
// Bytes of the target's name kept in the temporary one, which adds 23 to it.
constexpr std::size_t kNameKept = 200;

std::string UniqueSuffix() {
    std::random_device random;
    const std::uint64_t x = (static_cast<std::uint64_t>(random()) << 32) ^ random();
    char text[24];
    std::snprintf(text, sizeof text, ".%016llx.fdtmp", static_cast<unsigned long long>(x));
    return text;
}

// Makes a rename in the folder durable. A folder that cannot be synced is no failure of
// the save: the file is in place.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

TempFile::TempFile(std::filesystem::path target) : target_(std::move(target)) {
    const std::string name = target_.filename().string().substr(0, kNameKept);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        path_ = target_.parent_path() / (name + UniqueSuffix());
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        error_ = fd_ < 0 ? errno : 0;
        if (error_ != EEXIST) break;
    }
    created_ = fd_ >= 0;
}

TempFile::~TempFile() {
    if (fd_ >= 0) ::close(fd_);
    if (created_) ::unlink(path_.c_str());
}

int TempFile::ReleaseFd() {
    int fd = fd_;
    fd_ = -1;
    return fd;
}

int TempFile::Commit() {
    if (!created_) return error_ ? error_ : EBADF;
    if (fd_ >= 0) {
        int err = ::fsync(fd_) == 0 ? 0 : errno;
        if (::close(fd_) != 0 && err == 0) err = errno;
        fd_ = -1;
        if (err) return err;
    }
    if (::rename(path_.c_str(), target_.c_str()) != 0) return errno;
    created_ = false;
    SyncFolder(target_.parent_path());
    return 0;
}

}  // namespace fundara::sheet
