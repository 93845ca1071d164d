// The Excel 5.0 writer, read back by an independent reader (xlrd, through read_xls.py).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "workbook/common/Error.h"
#include "workbook/sheet/Biff5Writer.h"

namespace {

namespace fs = std::filesystem;
using fundara::xls::Cell;
using fundara::xls::ColumnWidth;
using fundara::xls::LimitError;
using fundara::xls::Sheet;
using fundara::xls::WriteBiff5Workbook;
using Json = nlohmann::json;

// Builds a number cell. Rows and columns count from 1, as the limit cases show: rows 1 to 16,384
// and columns 1 to 256.
Cell Number(int row, int col, double value) {
    Cell c;
    c.row = row;
    c.col = col;
    c.kind = Cell::Kind::Number;
    c.number = value;
    return c;
}

// Builds a text cell. The text is taken by value and moved in.
Cell Text(int row, int col, std::string text) {
    Cell c;
    c.row = row;
    c.col = col;
    c.kind = Cell::Kind::Text;
    c.text = std::move(text);
    return c;
}

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Wraps a shell argument in single quotes, turning each apostrophe into '\'' (close, escaped
// quote, reopen). So a'b becomes 'a'\''b'.
std::string Quote(const std::string& s) {
    std::string out = "'";
    for (const char ch : s) out += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return out + "'";
}

// Reads the whole file as bytes. A file that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What xlrd reads from a file, through Debian's own interpreter.
Json ReadBack(const fs::path& file) {
    // Output and errors go to files beside the workbook. Both are removed before returning, so
    // directory listings see only what the writer left.
    const fs::path out = file.parent_path() / "xlrd.out";
    const fs::path err = file.parent_path() / "xlrd.err";
    const std::string script =
        std::string(FUNDARA_SOURCE_DIR) + "/tests/workbook/sheet/read_xls.py";
    // Every path is quoted, since the folder name carries the test name.
    const std::string cmd = "/usr/bin/python3 " + Quote(script) + " " + Quote(file.string()) +
                            " >" + Quote(out.string()) + " 2>" + Quote(err.string());
    const int rc = std::system(cmd.c_str());
    const std::string text = ReadFile(out);
    const std::string errors = ReadFile(err);
    fs::remove(out);
    fs::remove(err);
    // A failed run records a failure and returns an empty object. The callers' assertion that
    // "sheets" is present then stops the test.
    if (rc != 0) {
        ADD_FAILURE() << "xlrd could not read " << file << ":\n" << errors;
        return Json::object();
    }
    // Any message from xlrd counts as a failure, even when it read the file.
    EXPECT_EQ(errors, "") << "xlrd complained";
    return Json::parse(text);
}

// The cells of a sheet as xlrd read them: (row, col) -> (type, value).
using CellMap = std::map<std::pair<int, int>, std::tuple<std::string, Json>>;

// Keys are the row and column reported by the reader, compared with the written positions, which
// count from 1.
CellMap CellsOf(const Json& sheet) {
    CellMap m;
    for (const Json& c : sheet.at("cells"))
        m[{c.at("row").get<int>(), c.at("col").get<int>()}] = {c.at("type").get<std::string>(),
                                                               c.at("value")};
    return m;
}

// What xlrd should read for cells written: numbers bit for bit, texts as given in UTF-8.
CellMap Expected(const std::vector<std::tuple<int, int, double>>& numbers,
                 const std::vector<std::tuple<int, int, std::string>>& texts) {
    // Numbers keep their exact double, so a comparison with CellsOf checks them bit for bit. The
    // exception is the sign of zero, which JSON equality ignores and which is checked separately.
    CellMap m;
    for (const auto& [r, c, v] : numbers) m[{r, c}] = {"number", Json(v)};
    for (const auto& [r, c, v] : texts) m[{r, c}] = {"text", Json(v)};
    return m;
}

std::map<std::string, int> WidthsOf(const Json& sheet) {
    // JSON object keys are strings, so columns come back as "1", "3" and so on.
    return sheet.at("widths").get<std::map<std::string, int>>();
}

// The names are sorted so a listing compares with a fixed vector whatever order the directory
// gives.
std::vector<std::string> Entries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class Biff5Writer : public ::testing::Test {
protected:
    // Each test gets its own folder, named by process and test. The folder is cleared first, so
    // leftovers from an earlier run cannot affect the listings.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               ("fundara_biff5_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(Biff5Writer, ThreeSheetsReadBackWithNamesOrderValuesTypesAndWidths) {
    const double formulaValue = 2 * 3.141592653589793 * 0.75;  // the computed value of =2*PI()*0.75
    Sheet numbers;
    numbers.name = "Numbers";
    // 0.1 and 1/3 need every mantissa bit, 1e300 and the subnormal 5e-324 test the exponent range,
    // and -0.0 tests the sign.
    const std::vector<std::tuple<int, int, double>> nums = {
        {1, 1, 1.5},   {1, 2, -2.25},         {1, 3, 0.1},       {1, 4, 1e300},
        {2, 1, -1e-7}, {2, 2, 123456789.125}, {2, 3, 1.0 / 3.0}, {3, 1, 0.0},
        {3, 2, -0.0},  {4, 1, formulaValue},  {7, 5, -42.0},     {2, 4, 5e-324}};
    // Given out of order: the writer sorts them.
    for (auto it = nums.rbegin(); it != nums.rend(); ++it)
        numbers.cells.push_back(Number(std::get<0>(*it), std::get<1>(*it), std::get<2>(*it)));
    // Widths are given out of column order. The read-back map is keyed by column.
    numbers.columnWidths = {{3, 5120}, {1, 3000}};

    Sheet texts;
    // A sheet name beyond ASCII but within code page 1252 must survive.
    texts.name = "Texts m²";
    const std::vector<std::tuple<int, int, std::string, std::string>> txt = {
        // row, col, written (UTF-8), read back
        {1, 1, "m²", "m²"},
        {2, 1, "kip/ft³", "kip/ft³"},
        {3, 1, "TRUE", "TRUE"},  // a logical as its text
        {1, 2, "€ – ° ± ½ Œ ™ ÿ", "€ – ° ± ½ Œ ™ ÿ"},
        {2, 2, "日本", "??"},
        {3, 2,
         "a\xF0\x9F\x98\x80"
         "b",
         "a?b"},  // one character beyond the 16-bit range
        {4, 2,
         "x\xFF"
         "y\xE2\x82"
         "z",
         "x?y?z"},                // bytes that are not UTF-8
        {5, 2, "\xC2\x81", "?"},  // a C1 control: no character of code page 1252
        {6, 2, "", ""},
        {1, 3, "Line 1\tTab", "Line 1\tTab"},
        {2, 3, Repeat("³", 255), Repeat("³", 255)},  // 510 bytes of UTF-8, 255 in the file
    };
    // Only the written text goes into the sheet. The fourth field is what xlrd should return.
    for (const auto& [r, c, written, read] : txt) texts.cells.push_back(Text(r, c, written));
    // A number among the texts checks mixed kinds on one sheet.
    texts.cells.push_back(Number(9, 1, -7.5));
    // Width 0, and 65535 at column 256, are the extremes the writer accepts.
    texts.columnWidths = {{2, 0}, {256, 65535}};

    Sheet empty;
    empty.name = "Empty";

    const fs::path file = dir_ / "report.xls";
    WriteBiff5Workbook(file.string(), {numbers, texts, empty});
    EXPECT_EQ(Entries(dir_), std::vector<std::string>{"report.xls"}) << "no temporary file is left";

    const Json book = ReadBack(file);
    ASSERT_TRUE(book.contains("sheets"));
    // The reader must see BIFF version 50, the Excel 5.0 format, with texts in code page 1252.
    EXPECT_EQ(book.at("biff_version"), 50);
    EXPECT_EQ(book.at("encoding"), "cp1252");
    ASSERT_EQ(book.at("sheets").size(), 3u);
    const Json& s1 = book.at("sheets")[0];
    const Json& s2 = book.at("sheets")[1];
    const Json& s3 = book.at("sheets")[2];
    EXPECT_EQ(s1.at("name"), "Numbers");
    EXPECT_EQ(s2.at("name"), "Texts m²");
    EXPECT_EQ(s3.at("name"), "Empty");

    EXPECT_EQ(CellsOf(s1), Expected(nums, {}));
    // The extents are the highest used row and column, 7 and 5, not the number of cells.
    EXPECT_EQ(s1.at("nrows"), 7);
    EXPECT_EQ(s1.at("ncols"), 5);
    // JSON compares -0.0 equal to 0.0, so the sign is checked on its own.
    EXPECT_TRUE(std::signbit(std::get<1>(CellsOf(s1).at({3, 2})).get<double>())) << "-0 stays -0";
    EXPECT_EQ(WidthsOf(s1), (std::map<std::string, int>{{"1", 3000}, {"3", 5120}}));

    std::vector<std::tuple<int, int, std::string>> expectedTexts;
    for (const auto& [r, c, written, read] : txt) expectedTexts.emplace_back(r, c, read);
    EXPECT_EQ(CellsOf(s2), Expected({{9, 1, -7.5}}, expectedTexts));
    EXPECT_EQ(WidthsOf(s2), (std::map<std::string, int>{{"2", 0}, {"256", 65535}}));

    // A sheet with no cells and no widths still reads back with its name and zero extents.
    EXPECT_EQ(s3.at("nrows"), 0);
    EXPECT_EQ(s3.at("ncols"), 0);
    EXPECT_TRUE(s3.at("cells").empty());
    EXPECT_TRUE(s3.at("widths").empty());
}

TEST_F(Biff5Writer, FillsASheetToTheLimitsOfTheFormat) {
    Sheet corners;
    // The name is at the 31-character limit, which counts characters, not UTF-8 bytes.
    corners.name = Repeat("²", 31);  // 31 characters, 62 bytes of UTF-8
    // The far corner 16384, 256 and a 255-character text sit at the highest allowed values.
    corners.cells = {Number(16384, 256, 9.5), Text(1, 1, Repeat("x", 255)),
                     Text(16384, 1, "last row")};
    corners.columnWidths = {{256, 4000}};
    // A sheet large enough for the stream to span many blocks of the container, and
    // one after it whose offset lies beyond them.
    Sheet big;
    big.name = "Big";
    std::vector<std::tuple<int, int, double>> bigNumbers;
    for (int r = 1; r <= 100; ++r)
        for (int c = 1; c <= 30; ++c) {
            // Each value encodes its row and column, so a misplaced cell shows as a wrong value.
            bigNumbers.emplace_back(r, c, r * 1000 + c + 0.5);
            big.cells.push_back(Number(r, c, r * 1000 + c + 0.5));
        }
    Sheet after;
    after.name = "After";
    after.cells = {Text(2, 2, "after")};

    const fs::path file = dir_ / "limits.xls";
    WriteBiff5Workbook(file.string(), {corners, big, after});
    const Json book = ReadBack(file);
    ASSERT_TRUE(book.contains("sheets"));
    ASSERT_EQ(book.at("sheets").size(), 3u);
    const Json& s1 = book.at("sheets")[0];
    EXPECT_EQ(s1.at("name"), Repeat("²", 31));
    EXPECT_EQ(s1.at("nrows"), 16384);
    EXPECT_EQ(s1.at("ncols"), 256);
    EXPECT_EQ(CellsOf(s1),
              Expected({{16384, 256, 9.5}}, {{1, 1, Repeat("x", 255)}, {16384, 1, "last row"}}));
    EXPECT_EQ(WidthsOf(s1), (std::map<std::string, int>{{"256", 4000}}));
    EXPECT_EQ(CellsOf(book.at("sheets")[1]), Expected(bigNumbers, {}));
    EXPECT_EQ(book.at("sheets")[2].at("name"), "After");
    EXPECT_EQ(CellsOf(book.at("sheets")[2]), Expected({}, {{2, 2, "after"}}));
}

struct BadCase {
    const char* what;
    std::vector<Sheet> sheets;
    const char* message;  // part of the error text
};

// Each case breaks one limit of the format or of sheet naming, and message is a part of the
// expected error text.
std::vector<BadCase> BadCases() {
    const auto sheet = [](std::string name, std::vector<Cell> cells,
                          std::vector<ColumnWidth> widths = {}) {
        Sheet s;
        s.name = std::move(name);
        s.cells = std::move(cells);
        s.columnWidths = std::move(widths);
        return s;
    };
    // Of the 300 cells in row 1, the first past the limit, column 257, is the one reported.
    std::vector<Cell> row300;
    for (int c = 1; c <= 300; ++c) row300.push_back(Number(1, c, c));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The first case puts a valid sheet before the bad one, so even a partly valid workbook must
    // not be written. In "label of 256 bytes" the trailing character is one character of two
    // bytes, making 256 characters. Sheet names compare without case, accented letters included,
    // and the message quotes the later name.
    return {
        {"300 columns",
         {sheet("Report", {Text(1, 1, "ok")}), sheet("Wide", row300)},
         "sheet \"Wide\", row 1, column 257: an Excel 5.0 sheet has columns 1 to 256."},
        {"row beyond 16,384",
         {sheet("S", {Number(16385, 1, 1)})},
         "row 16385, column 1: an Excel 5.0 sheet has rows 1 to 16,384."},
        {"row 0", {sheet("S", {Number(0, 1, 1)})}, "row 0, column 1: an Excel 5.0 sheet has rows"},
        {"column 0",
         {sheet("S", {Number(1, 0, 1)})},
         "row 1, column 0: an Excel 5.0 sheet has columns"},
        {"label of 256 bytes",
         {sheet("S", {Text(3, 2, Repeat("x", 255) + "²")})},
         "row 3, column 2: the text has 256 characters; an Excel 5.0 cell holds at most 255."},
        {"not a number", {sheet("S", {Number(1, 1, nan)})}, "the number is not finite"},
        {"infinite", {sheet("S", {Number(1, 1, -inf)})}, "the number is not finite"},
        {"same cell twice",
         {sheet("S", {Number(2, 2, 1), Text(2, 2, "b")})},
         "row 2, column 2: the cell is given twice."},
        {"width beyond column 256",
         {sheet("S", {}, {{257, 100}})},
         "width of column 257: an Excel 5.0 sheet has columns"},
        {"negative width",
         {sheet("S", {}, {{2, -1}})},
         "width of column 2: -1 lies outside 0 to 65535"},
        {"width twice", {sheet("S", {}, {{2, 1}, {2, 2}})}, "width of column 2: given twice."},
        {"name of 32 characters",
         {sheet(Repeat("n", 32), {})},
         "the name has 32 characters; an Excel 5.0 sheet name holds at most 31."},
        {"no name", {sheet("", {})}, "a sheet has no name"},
        {"same name",
         {sheet("Sheet1", {}), sheet("Report", {}), sheet("sheet1", {})},
         "two sheets are named \"sheet1\""},
        {"same name, accented",
         {sheet("Überblick", {}), sheet("üBERBLICK", {})},
         "two sheets are named"},
        {"slash in the name", {sheet("In/Out", {})}, "cannot hold"},
        {"bracket in the name", {sheet("A[1]", {})}, "cannot hold"},
        {"apostrophe at the start", {sheet("'Quoted", {})}, "cannot hold"},
        {"name outside code page 1252", {sheet("日本", {})}, "cannot hold"},
        {"no sheets", {}, "a workbook needs at least one sheet"},
    };
}

TEST_F(Biff5Writer, BreakingALimitFailsClearlyAndWritesNothing) {
    const fs::path file = dir_ / "bad.xls";
    // For each case the write must throw a FundaraError whose text names the file and holds the
    // case's message, and it must leave the folder empty.
    for (const BadCase& c : BadCases()) {
        SCOPED_TRACE(c.what);
        try {
            WriteBiff5Workbook(file.string(), c.sheets);
            ADD_FAILURE() << "no error";
        } catch (const fundara::FundaraError& e) {
            const std::string text = e.what();
            EXPECT_NE(text.find("Cannot write the Excel 5.0 workbook \"" + file.string() + "\": "),
                      std::string::npos)
                << text;
            EXPECT_NE(text.find(c.message), std::string::npos) << text;
        }
        EXPECT_TRUE(Entries(dir_).empty()) << "a file was left";
    }
    // A limit of the format gives the sheet, the cell and the problem apart, for the caller.
    Sheet s;
    s.name = "Loads";
    // The 300 characters are reported with their count in the problem text.
    s.cells = {Text(3, 2, Repeat("x", 300))};
    try {
        WriteBiff5Workbook(file.string(), {s});
        ADD_FAILURE() << "no error";
    } catch (const LimitError& e) {
        EXPECT_EQ(e.kind(), fundara::ErrorKind::BadInput);
        EXPECT_EQ(e.sheet(), "Loads");
        EXPECT_EQ(e.row(), 3);
        EXPECT_EQ(e.col(), 2);
        EXPECT_EQ(e.problem(), "the text has 300 characters; an Excel 5.0 cell holds at most 255.");
    }
}

TEST_F(Biff5Writer, AFailedWriteLeavesTheExistingFileUntouched) {
    const fs::path file = dir_ / "kept.xls";
    // The existing file holds known bytes, so any change to it shows.
    std::ofstream(file, std::ios::binary) << "the old file";
    for (const BadCase& c : BadCases()) {
        SCOPED_TRACE(c.what);
        // Every bad case must throw, keep those bytes and leave no other file.
        EXPECT_THROW(WriteBiff5Workbook(file.string(), c.sheets), fundara::FundaraError);
        EXPECT_EQ(ReadFile(file), "the old file");
        EXPECT_EQ(Entries(dir_), std::vector<std::string>{"kept.xls"});
    }
    // A good write replaces it.
    Sheet s;
    s.name = "New";
    s.cells = {Number(1, 1, 2.5)};
    // A good write replaces the file under the same name and leaves nothing beside it.
    WriteBiff5Workbook(file.string(), {s});
    EXPECT_EQ(Entries(dir_), std::vector<std::string>{"kept.xls"});
    const Json book = ReadBack(file);
    ASSERT_TRUE(book.contains("sheets"));
    EXPECT_EQ(CellsOf(book.at("sheets")[0]), Expected({{1, 1, 2.5}}, {}));
}

TEST_F(Biff5Writer, AFileThatCannotBePutInPlaceFailsAndLeavesNoTemporaryFile) {
    Sheet s;
    s.name = "S";
    s.cells = {Text(1, 1, "x")};
    // The whole file is written, then the rename onto a folder fails.
    const fs::path folder = dir_ / "taken.xls";
    // A non-empty folder sits at the target path, so the final rename cannot replace it.
    fs::create_directories(folder / "inside");
    try {
        WriteBiff5Workbook(folder.string(), {s});
        ADD_FAILURE() << "no error";
    } catch (const fundara::FundaraError& e) {
        EXPECT_NE(std::string(e.what()).find("Cannot write the Excel 5.0 workbook"),
                  std::string::npos)
            << e.what();
    }
    // The temporary file is gone, and the folder and its content are untouched.
    EXPECT_EQ(Entries(dir_), std::vector<std::string>{"taken.xls"});
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"inside"});
    // A folder that does not exist.
    EXPECT_THROW(WriteBiff5Workbook((dir_ / "missing" / "r.xls").string(), {s}),
                 fundara::FundaraError);
    // A missing parent folder fails too and creates nothing.
    EXPECT_EQ(Entries(dir_), std::vector<std::string>{"taken.xls"});
}

}  // namespace
