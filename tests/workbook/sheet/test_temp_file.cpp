// What a save replaces (modes, owners, symbolic and hard links, read-only files) and the
// temporary files of killed saves.
#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "workbook/common/Error.h"
#include "workbook/sheet/Book.h"
#include "workbook/sheet/TempFile.h"

using namespace fundara;
using fundara::sheet::TempFile;
namespace fs = std::filesystem;

namespace {

class SaveTarget : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("fundara_target_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "real");
    }
    void TearDown() override { fs::remove_all(dir); }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Write(const fs::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
    }
    static struct stat Stat(const fs::path& p) {
        struct stat st {};
        EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
        return st;
    }
    // The names in a folder, sorted.
    static std::vector<std::string> Files(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path dir;
};

// A book saved in each file type: the project format, the text export and the Excel export.
struct Saved {
    FileType type;
    const char* name;
};
constexpr Saved kTypes[] = {
    {FileType::Workbook, "p.fdn"}, {FileType::Text, "p.txt"}, {FileType::Excel5, "p.xls"}};

Book Sample() {
    Book b;
    b.SetCellText(1, 1, "saved");
    b.SetCellNumber(2, 1, 2.5);
    return b;
}

// Every save (the project and both exports) replaces the file it is given as that file: its
// permission bits and owner stay, a symbolic link (or a chain of them) keeps pointing at it,
// and a file without write permission is refused untouched.
TEST_F(SaveTarget, ASaveKeepsTheFileItReplaces) {
    const Book book = Sample();
    for (const Saved& t : kTypes) {
        SCOPED_TRACE(t.name);
        const fs::path real = dir / "real" / t.name;
        for (const mode_t mode : {0600u, 0640u, 0664u}) {
            Write(real, "old");
            ASSERT_EQ(::chmod(real.c_str(), mode), 0);
            // The owner where the process may set it (a process of the superuser).
            const bool chowned = ::chown(real.c_str(), 4321, 4321) == 0;
            book.WriteBook(real.string(), t.type);
            const struct stat st = Stat(real);
            EXPECT_NE(Read(real), "old");
            EXPECT_EQ(st.st_mode & 07777, mode);
            if (chowned) {
                EXPECT_EQ(st.st_uid, 4321u);
                EXPECT_EQ(st.st_gid, 4321u);
            }
        }

        // Through a relative link, and a link to that link from another folder.
        const fs::path link = dir / (std::string("link.") + t.name);
        const fs::path outer = dir / "real" / (std::string("outer.") + t.name);
        fs::create_symlink(fs::path("real") / t.name, link);
        fs::create_symlink(link, outer);
        for (const fs::path& through : {link, outer}) {
            Write(real, "old");
            ASSERT_EQ(::chmod(real.c_str(), 0600), 0);
            book.WriteBook(through.string(), t.type);
            EXPECT_TRUE(fs::is_symlink(link));
            EXPECT_TRUE(fs::is_symlink(outer));
            EXPECT_EQ(fs::read_symlink(link), fs::path("real") / t.name);
            EXPECT_NE(Read(real), "old");
            EXPECT_EQ(Stat(real).st_mode & 07777, 0600u);
        }

        // Read-only, also to a process that could write it (the superuser's).
        Write(real, "old");
        ASSERT_EQ(::chmod(real.c_str(), 0444), 0);
        for (const fs::path& target : {real, link}) {
            EXPECT_THROW(book.WriteBook(target.string(), t.type), FundaraError);
            EXPECT_EQ(Read(real), "old");
            EXPECT_EQ(Stat(real).st_mode & 07777, 0444u);
        }
        ASSERT_EQ(::chmod(real.c_str(), 0644), 0);
        fs::remove(link);
        fs::remove(outer);
    }
    // No temporary file is left anywhere, and nothing but the saved files was made.
    EXPECT_EQ(Files(dir), std::vector<std::string>{"real"});
    EXPECT_EQ(Files(dir / "real"), (std::vector<std::string>{"p.fdn", "p.txt", "p.xls"}));

    // A link to no file yet: the file is made where it points.
    fs::create_symlink("real/new.fdn", dir / "dangling.fdn");
    book.WriteBook((dir / "dangling.fdn").string(), FileType::Workbook);
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.fdn"));
    EXPECT_TRUE(fs::is_regular_file(dir / "real" / "new.fdn"));

    // A hard-linked project is saved as a new file: the other name keeps the old content.
    const fs::path project = dir / "real" / "p.fdn";
    fs::create_hard_link(project, dir / "hard.fdn");
    const std::string old = Read(project);
    Book other;
    other.SetCellText(1, 1, "changed");
    other.WriteBook(project.string(), FileType::Workbook);
    EXPECT_EQ(Read(dir / "hard.fdn"), old);
    EXPECT_NE(Read(project), old);
}

// A save in a child process that holds its temporary file (a save still under way) until
// `release` is closed, or one killed before it completes when `release` is null. Returns the
// child's id once the temporary file is made.
pid_t SaveInChild(const fs::path& target, const int* release) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid != 0) {
        ::close(ready[1]);
        char c;
        while (::read(ready[0], &c, 1) < 0 && errno == EINTR) {
        }
        ::close(ready[0]);
        return pid;
    }
    ::close(ready[0]);
    if (release) ::close(release[1]);
    TempFile temp(target);
    if (temp.error() != 0 || ::write(temp.fd(), "part", 4) != 4) ::_exit(1);
    ::close(ready[1]);
    if (release) {
        char c;
        while (::read(release[0], &c, 1) < 0 && errno == EINTR) {
        }
    }
    ::_exit(0);  // as killed: the temporary file stays
}

int Finish(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A successful save removes the temporary files its project's killed saves left, but not one
// a live save holds, nor any of another project.
TEST_F(SaveTarget, ASaveRemovesTheLeftoversOfKilledSaves) {
    const fs::path project = dir / "A.FDN";
    const Book book = Sample();
    book.WriteBook(project.string(), FileType::Workbook);
    // Temporary files of other projects, whose names begin or end alike.
    const std::string hex = ".0123456789abcdef.fdtmp";
    const std::vector<std::string> others = {
        "AB.FDN" + hex,         "A" + hex,     "B.A.FDN" + hex, "A.FDN.0123456789ABCDEF.fdtmp",
        "A.FDN" + hex + ".bak", "A.FDN.fdtmp", "a.fdn" + hex};
    for (const std::string& name : others) Write(dir / name, "other");

    for (int k = 0; k < 2; ++k) ASSERT_EQ(Finish(SaveInChild(project, nullptr)), 0);
    int release[2];
    ASSERT_EQ(::pipe(release), 0);
    const pid_t live = SaveInChild(project, release);
    ASSERT_GT(live, 0);
    ::close(release[0]);
    const auto leftovers = [&] {
        std::vector<std::string> names;
        for (const std::string& name : Files(dir))
            if (TempFile::IsTemporaryOf(name, "A.FDN")) names.push_back(name);
        return names;
    };
    ASSERT_EQ(leftovers().size(), 3u);

    book.WriteBook(project.string(), FileType::Workbook);
    EXPECT_EQ(leftovers().size(), 1u);  // the live save's
    for (const std::string& name : others) EXPECT_EQ(Read(dir / name), "other") << name;

    ::close(release[1]);  // the live save is killed in turn
    EXPECT_EQ(Finish(live), 0);
    book.WriteBook(project.string(), FileType::Workbook);
    EXPECT_TRUE(leftovers().empty());
    EXPECT_EQ(Files(dir).size(), others.size() + 2);  // the project, "real" and the others

    // Long names that begin alike keep their temporary files apart.
    const std::string stem(220, 'n');
    const TempFile one(dir / (stem + "1.FDN"));
    const std::string name = one.path().filename();
    EXPECT_TRUE(TempFile::IsTemporaryOf(name, stem + "1.FDN"));
    EXPECT_FALSE(TempFile::IsTemporaryOf(name, stem + "2.FDN"));
    EXPECT_LE(name.size(), 255u);
}

}  // namespace
