#include "workbook/sheet/TempFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace fundara::sheet {

namespace fs = std::filesystem;

namespace {

constexpr int kAttempts = 100;
// Symbolic links followed to the file a save replaces, as the system follows them.
constexpr int kMaxLinks = 40;
// Bytes of the target's name kept in the temporary one, which adds kSuffixSize to it.
constexpr std::size_t kNameKept = 200;
constexpr std::size_t kHexDigits = 16;
constexpr std::string_view kExtension = ".fdtmp";
constexpr std::size_t kSuffixSize = 1 + kHexDigits + kExtension.size();

std::string Hex(std::uint64_t x) {
    char text[kHexDigits + 1];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(x));
    return text;
}

std::string UniqueSuffix() {
    std::random_device random;
    const std::uint64_t x = (static_cast<std::uint64_t>(random()) << 32) ^ random();
    return "." + Hex(x) + std::string(kExtension);
}

// What the temporary names of a target begin with: its name, or for a long one its first
// bytes and a hash of the whole, so that long names alike at the start stay apart.
std::string Stem(const std::string& targetName) {
    if (targetName.size() <= kNameKept) return targetName;
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (const char ch : targetName) {
        hash ^= static_cast<unsigned char>(ch);
        hash *= 1099511628211ull;
    }
    return targetName.substr(0, kNameKept - kHexDigits - 1) + "~" + Hex(hash);
}

// Follows the symbolic links a path names (relative ones from the link's folder) to the file
// a save replaces: an existing file, or the name a new one takes. Returns 0 or the error.
int FollowLinks(fs::path& path) {
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
        std::error_code ec;
        const fs::path link = fs::read_symlink(path, ec);
        if (ec) return ec.value();
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    return ELOOP;
}

// Whether the file just created at `path` is locked by `fd` and still bears the name: a
// save removing its leftovers may have taken it in the moment between. On a file system
// without locks it stays unlocked, and no save removes it.
bool LockedAsCreated(int fd, const fs::path& path) {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) return false;
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// Removes a temporary file no live process holds: its save was killed.
void RemoveIfFree(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat held {};
    struct stat named {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
        ::lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino)
        ::unlink(path.c_str());
    ::close(fd);
}

void RemoveLeftovers(const fs::path& target) {
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string name = target.filename().string();
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (TempFile::IsTemporaryOf(it->path().filename().string(), name))
            found.push_back(it->path());
    for (const fs::path& path : found) RemoveIfFree(path);
}

// Makes a rename in the folder durable. A folder that cannot be synced is no failure of
// the save: the file is in place.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool TempFile::IsTemporaryOf(const std::string& name, const std::string& targetName) {
    const std::string stem = Stem(targetName);
    if (name.size() != stem.size() + kSuffixSize || name.compare(0, stem.size(), stem) != 0 ||
        name[stem.size()] != '.' || !name.ends_with(kExtension))
        return false;
    for (std::size_t i = stem.size() + 1; i < stem.size() + 1 + kHexDigits; ++i)
        if (!(name[i] >= '0' && name[i] <= '9') && !(name[i] >= 'a' && name[i] <= 'f'))
            return false;
    return true;
}

TempFile::TempFile(fs::path target) : target_(std::move(target)) {
    if ((error_ = FollowLinks(target_)) != 0) return;
    struct stat old {};
    const bool replaces = ::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    if (replaces && ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
                     ::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0)) {
        error_ = EACCES;  // a read-only file stays as it is
        return;
    }
    const std::string stem = Stem(target_.filename().string());
    for (int attempt = 0; attempt < kAttempts && !created_; ++attempt) {
        path_ = target_.parent_path() / (stem + UniqueSuffix());
        // Only the process may read the data until the old file's bits are given.
        const int fd =
            ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replaces ? 0600 : 0666);
        if (fd < 0) {
            error_ = errno;
            if (error_ != EEXIST) return;
        } else if (LockedAsCreated(fd, path_)) {
            fd_ = fd;
            error_ = 0;
            created_ = true;
        } else {
            ::close(fd);
            error_ = EEXIST;
        }
    }
    if (!created_ || !replaces) return;
    // The old file's owner where the process may set it, else its group where it may; then
    // its bits (after the owner, which may clear some).
    if (::fchown(fd_, old.st_uid, old.st_gid) != 0 &&
        ::fchown(fd_, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // the new file stays the process's own
    }
    if (::fchmod(fd_, old.st_mode & 07777) != 0) error_ = errno;
}

TempFile::~TempFile() {
    if (created_) ::unlink(path_.c_str());
    if (fd_ >= 0) ::close(fd_);
}

int TempFile::DupFd() const { return fd_ >= 0 ? ::fcntl(fd_, F_DUPFD_CLOEXEC, 0) : -1; }

int TempFile::Commit() {
    if (!created_) return error_ ? error_ : EBADF;
    if (error_) return error_;
    if (::fsync(fd_) != 0) return errno;
    if (::rename(path_.c_str(), target_.c_str()) != 0) return errno;
    created_ = false;
    SyncFolder(target_.parent_path());
    RemoveLeftovers(target_);
    ::close(fd_);  // the lock goes with it
    fd_ = -1;
    return 0;
}

}  // namespace fundara::sheet
