#pragma once
// The temporary file of one save: created beside the target under a name of its own, so
// that saves of the same file at the same time never write into each other's data, and
// renamed over the target once complete, so that the target is always one whole file.
// The save replaces the file the target names: through a symbolic link, the link's final
// target, which keeps its permission bits (and its owner where the process may set it); a
// target without write permission is refused. A hard-linked target is saved as a new file:
// its other names keep the old content.
// The temporary file is locked (flock) while it is written; a save that succeeds removes
// the temporary files of its target left by saves that were killed, which no one holds.
#include <filesystem>
#include <string>

namespace fundara::sheet {

class TempFile {
public:
    // Creates the file exclusively (a name taken by any other file, a temporary one left by
    // a killed save included, is passed over) and locks it. See error().
    explicit TempFile(std::filesystem::path target);
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    // Closes the file and removes it unless it has taken the target's place.
    ~TempFile();

    // 0 when the file was created, else the error number (EACCES for a target without
    // write permission).
    int error() const { return error_; }
    int fd() const { return fd_; }
    const std::filesystem::path& path() const { return path_; }
    // The file the save replaces: the target, or the final target of its symbolic links.
    const std::filesystem::path& target() const { return target_; }
    // A second descriptor of the file, for a stream that closes it; the file stays locked
    // through this object's own until Commit. -1 on failure.
    int DupFd() const;
    // Forces the data to the disk, renames the file over the target, makes the rename
    // durable and removes the target's temporary files left by killed saves. Returns 0, or
    // the error number of the step that failed.
    int Commit();

    // Whether `name` is the name of a temporary file of a target named `targetName`.
    static bool IsTemporaryOf(const std::string& name, const std::string& targetName);

private:
    std::filesystem::path target_;
    std::filesystem::path path_;
    int fd_ = -1;
    int error_ = 0;
    bool created_ = false;
};

}  // namespace fundara::sheet
