#pragma once
// The temporary file of one save: created beside the target under a name of its own, so
// that saves of the same file at the same time never write into each other's data, and
// renamed over the target once complete, so that the target is always one whole file.
#include <filesystem>

namespace fundara::sheet {

class TempFile {
public:
    // Creates the file exclusively (a name taken by any other file, a temporary one left by
    // a killed save included, is passed over). See error().
    explicit TempFile(std::filesystem::path target);
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    // Closes the file and removes it unless it has taken the target's place.
    ~TempFile();

    // 0 when the file was created, else the error number.
    int error() const { return error_; }
    int fd() const { return fd_; }
    const std::filesystem::path& path() const { return path_; }
    // Hands the descriptor over (to a stream that closes it); the name stays ours.
    int ReleaseFd();
    // Forces the data to the disk and closes the descriptor (unless handed over), renames the
    // file over the target and makes the rename durable. Returns 0, or the error number of
    // the step that failed.
    int Commit();

private:
    std::filesystem::path target_;
    std::filesystem::path path_;
    int fd_ = -1;
    int error_ = 0;
    bool created_ = false;
};

}  // namespace fundara::sheet
