// Hostile input: damaged workbook files and formula texts, mutated at random (a fixed seed,
// a bounded number of cases). A load either succeeds whole or fails with FundaraError and
// leaves the book as it was; whatever loads saves and reads back the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "workbook/common/Error.h"
#include "workbook/sheet/Book.h"
#include "workbook/sheet/BookImpl.h"

using namespace fundara;

namespace {

// A book with something of every kind the file keeps, and some traps: a name on a deleted
// sheet, a name to deleted cells, a cycle, lookups over large blocks.
std::string RichBookJson() {
    Book b;
    b.SetBookTitle("Fundara");
    b.SetSheetName(1, "Sections");
    b.InsertSheet(2, "All Units");
    b.InsertSheet(3, "Gone");
    b.DefineName("onGone", "Gone!$A$1");
    b.DeleteSheets(3, 1);
    b.SetCurrentSheet(2);
    b.SetBlockText("Force\tlb\t1\rLength\tft\t2\rMoment\tlb-ft\t3\r");
    b.SetCurrentSheet(1);
    b.SetBlockText(
        "1.5\t-0\t1E-300\tTRUE\tfalse\t1.0000\r"
        "=VLOOKUP(\"length\",'All Units'!$A$1:$C$3,3)\t=INDEX('All Units'!A1:C3,2,1)\t"
        "=MATCH(\"MOMENT\",'All Units'!A1:A3,0)\t=SUM(A1:F1,1)\t=PI()*2^-1\t=1/0\r"
        "=A4+1\t=A3+1\t=vFc*2\t=onGone\t=#REF!+1\t=VLOOKUP(A1,A1:B60000,2)\r");
    b.DefineName("vFc", "$A$1");
    b.DefineName("rowNine", "Sections!$A$9:$C$9");
    b.DeleteRange(9, 1, 9, 1, ShiftKind::Rows);  // rowNine now names deleted cells
    b.SetColumnHeading(1, "Start Width\r\n(ft)");
    b.SetRowHeading(2, "Name");
    b.SetColumnWidth(1, 3, 3000);
    b.SetColumnHidden(7, 7, true);
    b.SetRowHeight(4, 400);
    b.SetSelectionRange(1, 1, 3, 4);
    b.SetSelectionNumberFormat("0.00");
    b.SetFont("Courier New", 9, true, false, true, false, 0xFF, false, false);
    b.SetSelectionAlignment(HAlignRight, true, VAlignCenter, 0);
    b.SetSelectionBorders(BorderThin, BorderDotted, -1, -1, BorderDouble, 1, 0x112233, 0x445566, 0,
                          0, 7);
    b.SetZoomPercent(85);
    PrintSettings p = b.PrintSetup();
    p.header = "&A";
    p.printTitles = "$1:$2";
    p.landscape = true;
    b.SetPrintSetup(p);
    b.SetPrintScale(90, true, 2, 1);
    b.SetRowPageBreak(30, true);
    b.SetSheetSelected(2, true);
    b.SetSelection("B2");
    return b.BookJson();
}

// Loads `text` into `target` (which holds something else). On success the book must save
// and read back the same and stand ordinary use; on failure it must be unchanged.
void CheckLoad(Book& target, std::string& before, const std::string& text) {
    try {
        target.LoadBookJson(text);
    } catch (const FundaraError&) {
        ASSERT_EQ(target.BookJson(), before) << "a failed load changed the book";
        return;
    } catch (const std::exception& e) {
        FAIL() << "not a FundaraError: " << e.what();
    }
    const std::string saved = target.BookJson();
    before = saved;
    Book again;
    ASSERT_NO_THROW(again.LoadBookJson(saved)) << "what loaded does not read back";
    ASSERT_EQ(again.BookJson(), saved);
    for (int s = 1; s <= again.SheetCount(); ++s) {
        again.SetCurrentSheet(s);
        (void)again.CellText(again.SelFirstRow(), again.SelFirstCol());
        (void)again.GetCellFormat(again.ActiveRow(), again.ActiveCol());
        try {
            again.InsertRange(1, 1, 1, 1, ShiftKind::Rows);
            again.SetCellNumber(1, 1, 2);
            again.DeleteRange(2, 1, 2, 1, ShiftKind::Columns);
            again.SetCellFormula(1, 2, "A1*2");
        } catch (const FundaraError&) {
        }
    }
    Book third;
    ASSERT_NO_THROW(third.LoadBookJson(again.BookJson()));
}

class Fuzz : public ::testing::Test {
protected:
    void SetUp() override {
        target.SetCellNumber(3, 3, 42);
        target.DefineName("keep", "C3");
        target.SetCellFormula(4, 3, "keep+1");
        before = target.BookJson();
    }
    std::mt19937 rng{20240611};
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    Book target;
    std::string before;
    const std::string base = RichBookJson();
};

TEST_F(Fuzz, TheRichBookItselfReadsBack) {
    ASSERT_NO_THROW(target.LoadBookJson(base));
    CheckLoad(target, before, base);
}

TEST_F(Fuzz, DeeplyNestedFileIsRefused) {
    std::string deep =
        R"({"format": "Fundara Workbook", "version": 1, "sheets": [{"name": "A", "cells": )" +
        std::string(200000, '[') + std::string(200000, ']') + "}]}";
    CheckLoad(target, before, deep);
    CheckLoad(target, before, deep.substr(0, deep.size() / 2));
}

TEST_F(Fuzz, DamagedBytesLoadWholeOrNotAtAll) {
    static const char* const kTokens[] = {"{",
                                          "}",
                                          "[",
                                          "]",
                                          "\"",
                                          ",",
                                          ":",
                                          "-1",
                                          "0",
                                          "1e999",
                                          "null",
                                          "true",
                                          "\"#REF!\"",
                                          "\"A1:XFD1048576\"",
                                          "\\u0000",
                                          "\\ud800",
                                          "\xff",
                                          "65537",
                                          "2147483648",
                                          "18446744073709551616",
                                          "{\"f\":\"A1\"}"};
    for (int i = 0; i < 1000; ++i) {
        std::string t = base;
        int edits = 1 + Pick(3);
        for (int e = 0; e < edits && !t.empty(); ++e) {
            std::size_t at = static_cast<std::size_t>(Pick(static_cast<int>(t.size())));
            switch (Pick(5)) {
            case 0: t[at] = static_cast<char>(Pick(256)); break;
            case 1: t.erase(at, static_cast<std::size_t>(1 + Pick(40))); break;
            case 2: t.insert(at, kTokens[Pick(static_cast<int>(std::size(kTokens)))]); break;
            case 3: t.resize(at); break;
            case 4: t.insert(at, t.substr(at, static_cast<std::size_t>(1 + Pick(60)))); break;
            }
        }
        SCOPED_TRACE("case " + std::to_string(i));
        CheckLoad(target, before, t);
        if (HasFatalFailure()) return;
    }
}

using json = nlohmann::json;

void CollectPointers(const json& j, const json::json_pointer& at,
                     std::vector<json::json_pointer>& out) {
    out.push_back(at);
    if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it)
            CollectPointers(it.value(), at / it.key(), out);
    else if (j.is_array())
        for (std::size_t i = 0; i < j.size(); ++i) CollectPointers(j[i], at / i, out);
}

TEST_F(Fuzz, OddValuesInEveryPlaceLoadWholeOrNotAtAll) {
    const json doc = json::parse(base);
    std::vector<json::json_pointer> places;
    CollectPointers(doc, json::json_pointer(), places);
    const json deep = json::parse(std::string(1000, '[') + std::string(1000, ']'));
    const std::vector<json> pool = {-1,
                                    0,
                                    1,
                                    2,
                                    400,
                                    765,
                                    766,
                                    65536,
                                    65537,
                                    1048576,
                                    1048577,
                                    2147483647,
                                    2147483648LL,
                                    4294967295LL,
                                    4294967296LL,
                                    9223372036854775807LL,
                                    json(18446744073709551615ULL),
                                    json(-9223372036854775807LL - 1),
                                    0.5,
                                    -0.0,
                                    1e308,
                                    -1e308,
                                    "",
                                    "x",
                                    "A1",
                                    "Sections",
                                    "sections",
                                    "All Units",
                                    "Gone",
                                    "1+",
                                    "=1/0",
                                    "A1:A2",
                                    "SUM(A1:XFD1048576)",
                                    "VLOOKUP(A1,A1:B1048576,2)",
                                    "A1+A1",
                                    "#REF!",
                                    "Sections!#REF!",
                                    "Gone!#REF!",
                                    "'All Units'!$A$1",
                                    "Sections!$A$1048576",
                                    "vFc",
                                    "TRUE",
                                    true,
                                    false,
                                    nullptr,
                                    json::array(),
                                    json::object(),
                                    json::array({1, 1, 1}),
                                    json::array({1, 1}),
                                    json::array({1, 2, 1, 1}),
                                    json::array({json::array({1})}),
                                    json{{"f", "A1"}},
                                    json{{"f", "C1*2"}},
                                    json{{"f", ""}},
                                    json{{"name", "x"}, {"ref", "Gone!$B$2"}},
                                    std::string(20000, 'A'),
                                    deep};
    for (int i = 0; i < 1000; ++i) {
        json j = doc;
        int edits = 1 + Pick(2);
        for (int e = 0; e < edits; ++e) {
            const json::json_pointer& at =
                places[static_cast<std::size_t>(Pick(static_cast<int>(places.size())))];
            if (!j.contains(at)) continue;
            if (Pick(6) == 0 && !at.empty()) {
                json::json_pointer parent = at.parent_pointer();
                json& p = j[parent];
                if (p.is_object())
                    p.erase(at.back());
                else if (p.is_array() && !p.empty())
                    p.push_back(p[0]);  // a repeated entry
            } else {
                j[at] = pool[static_cast<std::size_t>(Pick(static_cast<int>(pool.size())))];
            }
        }
        SCOPED_TRACE("case " + std::to_string(i));
        CheckLoad(target, before, j.dump());
        if (HasFatalFailure()) return;
    }
}

// Formula texts from random tokens: each is refused with FundaraError or kept, and a
// kept one prints back as a text that reads the same, in the file too.
TEST_F(Fuzz, RandomFormulaTextsParseOrFailCleanly) {
    static const char* const kTokens[] = {"A1",      "$B$2",       "C3:D4",    "'All Units'!",
                                          "Sheet1!", "Sections!",  "x!",       "(",
                                          ")",       "+",          "-",        "*",
                                          "/",       "^",          ",",        ":",
                                          "1",       "0",          "2.5E3",    "1E400",
                                          ".5",      "\"t\"",      "\"\"\"\"", "#N/A",
                                          "#REF!",   "#DIV/0!",    "TRUE",     "vFc",
                                          "SUM(",    "VLOOKUP(",   "INDEX(",   "MATCH(",
                                          "PI()",    "XFD1048576", "A0",       "ZZZZ1",
                                          "$",       "'",          "!",        " ",
                                          "=",       "\t",         "@",        "&",
                                          "<"};
    Book b;
    b.InsertSheet(2, "All Units");
    b.SetBlockText("1\t2\r3\t4\r");
    b.DefineName("vFc", "B2");
    int kept = 0;
    for (int i = 0; i < 4000; ++i) {
        std::string f;
        int n = 1 + Pick(12);
        for (int k = 0; k < n; ++k) f += kTokens[Pick(static_cast<int>(std::size(kTokens)))];
        SCOPED_TRACE(f);
        try {
            b.SetCellFormula(5, 5, f);
        } catch (const FundaraError&) {
            continue;
        }
        ++kept;
        std::string text = b.CellFormula(5, 5);
        Book c;
        c.InsertSheet(2, "All Units");
        ASSERT_NO_THROW(c.SetCellFormula(1, 1, text));
        ASSERT_EQ(c.CellFormula(1, 1), text);
    }
    EXPECT_GT(kept, 100);
    Book c;
    ASSERT_NO_THROW(c.LoadBookJson(b.BookJson()));
}

// Random editing, as the program and the user do it: after every few steps the book must
// save and read back the same, the values recalculated step by step must equal those of
// a full recalculation of the read book, and a rollback must restore the book exactly.
TEST(BookOperations, RandomEditingAlwaysSavesReadsBackAndRecalculatesAlike) {
    std::mt19937 rng(99);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    static const char* const kSheetNames[] = {"Sheet1", "Data", "All Units", ".x",
                                              "1st",    "a'b",  "R1C1",      "A1",
                                              "TRUE",   "x!y",  "Sheet2",    "data"};
    static const char* const kNames[] = {"vFc", "VFC", "tbl", "_k", "n.1"};
    static const char* const kFormulas[] = {"A1+1",
                                            "B2*C3",
                                            "SUM(A1:C5)",
                                            "SUM($A$1:A4,2)",
                                            "'All Units'!A1*2",
                                            "Data!B2+Sheet1!A1",
                                            "vFc+1",
                                            "tbl",
                                            "VLOOKUP(A1,Data!A1:C9,2)",
                                            "MATCH(B1,A1:A9,0)",
                                            "INDEX(A1:C5,2,2)",
                                            "1/A2",
                                            "-A3^2",
                                            "E5",
                                            "A1",
                                            "Sheet2!A1",
                                            "SUM(A1:A60000)",
                                            "PI()"};
    auto anyRow = [&] { return 1 + pick(8); };
    auto anyCol = [&] { return 1 + pick(6); };
    for (int run = 0; run < 20; ++run) {
        Book b;
        std::vector<std::string> groups;  // the book at the start of each open group
        for (int step = 0; step < 150; ++step) {
            try {
                switch (pick(22)) {
                case 0:
                case 1: b.SetCellNumber(anyRow(), anyCol(), pick(7) - 3); break;
                case 2: b.SetCellText(anyRow(), anyCol(), pick(2) ? "1.0000" : "Data"); break;
                case 3:
                case 4:
                case 5:
                    b.SetCellFormula(anyRow(), anyCol(),
                                     kFormulas[pick(static_cast<int>(std::size(kFormulas)))]);
                    break;
                case 6:
                    b.DefineName(kNames[pick(5)], b.CellReference(anyRow(), anyCol(), true));
                    break;
                case 7: b.InsertSheet(1 + pick(b.SheetCount() + 1), kSheetNames[pick(12)]); break;
                case 8: b.SetSheetName(1 + pick(b.SheetCount()), kSheetNames[pick(12)]); break;
                case 9:
                    if (b.SheetCount() > 1) b.DeleteSheets(1 + pick(b.SheetCount()), 1);
                    break;
                case 10: b.SetCurrentSheet(1 + pick(b.SheetCount())); break;
                case 11: {
                    int r = anyRow(), c = anyCol();
                    b.InsertRange(r, c, r + pick(2), c + pick(2),
                                  static_cast<ShiftKind>(1 + pick(4)));
                    break;
                }
                case 12: {
                    int r = anyRow(), c = anyCol();
                    b.DeleteRange(r, c, r + pick(2), c + pick(2),
                                  static_cast<ShiftKind>(1 + pick(4)));
                    break;
                }
                case 13:
                    b.SortRange(1, 1, 8, 4, pick(2) == 0, 1 + pick(4), pick(2) ? 0 : 1 + pick(4));
                    break;
                case 14: {
                    b.SetSelectionRange(anyRow(), anyCol(), anyRow(), anyCol());
                    b.CopySelection();
                    b.SetActiveCell(anyRow(), anyCol());
                    b.PasteSelection();
                    break;
                }
                case 15: {
                    b.SetSelectionRange(anyRow(), anyCol(), anyRow(), anyCol());
                    if (pick(2))
                        b.FillDown();
                    else
                        b.FillRight();
                    break;
                }
                case 16:
                    b.ClearRange(anyRow(), anyCol(), anyRow(), anyCol(),
                                 static_cast<ClearKind>(1 + pick(3)));
                    break;
                case 17: {
                    b.SetSelectionRange(anyRow(), anyCol(), anyRow(), anyCol());
                    b.SetFont("Arial", 1 + pick(20), pick(2), false, false, false, rng(), false,
                              false);
                    b.SetSelectionBorders(pick(8) - 1, pick(8) - 1, -1, -1, -1, pick(4) - 1, rng(),
                                          rng(), 0, 0, 0);
                    b.SetSelectionAlignment(1 + pick(7), pick(2), 1 + pick(3), pick(200) - 100);
                    break;
                }
                case 18:
                    b.SetPrintScale(10 + pick(391), pick(2), pick(100000), pick(100000));
                    break;
                case 19: {
                    b.SetColumnWidth(anyCol(), anyCol(), pick(65536));
                    b.SetRowPageBreak(anyRow(), true);
                    b.SetColLimit(std::max(b.LastUsedCol(), 1 + pick(8)));
                    break;
                }
                case 20:
                    groups.push_back(b.BookJson());
                    b.BeginChanges();
                    break;
                case 21: {
                    std::string expect = groups.empty() ? b.BookJson() : groups.back();
                    if (!groups.empty()) groups.pop_back();
                    if (pick(2)) {
                        b.RollbackChanges();  // everything as it was at the start of the group
                        ASSERT_EQ(b.BookJson(), expect) << "run " << run << " step " << step;
                    } else {
                        b.CommitChanges();
                    }
                    break;
                }
                }
            } catch (const FundaraError&) {
            }
            if (step % 10 != 9) continue;
            SCOPED_TRACE("run " + std::to_string(run) + " step " + std::to_string(step));
            const std::string saved = b.BookJson();
            Book c;
            ASSERT_NO_THROW(c.LoadBookJson(saved));
            ASSERT_EQ(c.BookJson(), saved);
            for (int sh = 1; sh <= b.SheetCount(); ++sh) {
                b.SetCurrentSheet(sh);
                int rows = std::max(1, b.LastUsedRow()), cols = std::max(1, b.LastUsedCol());
                RangeValues mine = b.GetRangeValues(sh, 1, 1, rows, cols);
                RangeValues full = c.GetRangeValues(sh, 1, 1, rows, cols);
                for (std::size_t k = 0; k < mine.values.size(); ++k)
                    ASSERT_EQ(mine.values[k], full.values[k])
                        << "sheet " << b.SheetName(sh) << " cell " << k << ": "
                        << mine.values[k].ToText() << " / " << full.values[k].ToText();
            }
        }
    }
}

// The index of format records gives what applying every record in order gives.
TEST(FormatIndex, AgreesWithApplyingEveryRecord) {
    std::mt19937 rng(7);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int round = 0; round < 6; ++round) {
        sheet::FormatList list;
        std::vector<sheet::FormatRecord> plain;
        int n = round == 0 ? 10 : 200 * round;
        for (int i = 0; i < n; ++i) {
            CellRange a;
            switch (pick(0, 4)) {
            case 0:
                a = {pick(1, 300), pick(1, 40), 0, 0};
                a.r2 = a.r1;
                a.c2 = a.c1;
                break;  // a cell
            case 1:
                a = {pick(1, 300), 1, 0, 765};
                a.r2 = a.r1 + pick(0, 3);
                break;  // rows
            case 2:
                a = {1, pick(1, 40), 65536, 0};
                a.c2 = a.c1 + pick(0, 2);
                break;  // columns
            case 3:
                a = {pick(1, 300), pick(1, 40), 0, 0};
                a.r2 = a.r1 + pick(0, 50);
                a.c2 = a.c1 + pick(0, 10);
                break;
            case 4: a = {pick(1, 5), pick(1, 5), 65536, 765}; break;  // most of the sheet
            }
            sheet::FormatPatch p;
            switch (pick(0, 3)) {
            case 0:
                p.numberFormat = "0." + std::string(static_cast<std::size_t>(pick(0, 4)), '0');
                break;
            case 1: p.shade = pick(0, 1); break;
            case 2:
                p.left = pick(0, 6);
                p.leftColor = static_cast<Color>(i);
                break;
            case 3: p.font = Font{"F" + std::to_string(i), 200, true}; break;
            }
            list.push_back({a, p});
            plain.push_back({a, p});
        }
        for (int q = 0; q < 3000; ++q) {
            int r = q % 3 == 0 ? pick(1, 65536) : pick(1, 320);
            int c = q % 5 == 0 ? pick(1, 765) : pick(1, 50);
            CellFormat want;
            for (const sheet::FormatRecord& rec : plain)
                if (rec.area.Contains(r, c)) rec.patch.ApplyTo(want);
            ASSERT_EQ(list.At(r, c), want) << "round " << round << " at " << r << "," << c;
        }
        // A change drops the index: the next reads see it.
        list.back().patch.shade = 1;
        plain.back().patch.shade = 1;
        const CellRange& a = plain.back().area;
        CellFormat want;
        for (const sheet::FormatRecord& rec : plain)
            if (rec.area.Contains(a.r1, a.c1)) rec.patch.ApplyTo(want);
        EXPECT_EQ(list.At(a.r1, a.c1), want);
    }
}

// The records lying inside a block, as a new format finds them, are those a visit of every
// record finds, across appends, edits of a patch and erases.
TEST(FormatIndex, FindsTheRecordsInsideABlock) {
    std::mt19937 rng(9);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    sheet::FormatList list;
    for (int step = 0; step < 3000; ++step) {
        CellRange a{pick(1, 400), pick(1, 30), 0, 0};
        a.r2 = a.r1 + (step % 7 == 0 ? pick(0, 400) : pick(0, 3));
        a.c2 = a.c1 + pick(0, 8);
        std::vector<std::size_t> want;
        std::size_t i = 0;
        for (const sheet::FormatRecord& rec : std::as_const(list)) {
            const CellRange& b = rec.area;
            if (b.r1 >= a.r1 && b.r2 <= a.r2 && b.c1 >= a.c1 && b.c2 <= a.c2) want.push_back(i);
            ++i;
        }
        ASSERT_EQ(list.Inside(a), want) << "step " << step;
        const auto any = [&] {
            return static_cast<std::size_t>(pick(0, static_cast<int>(list.size()) - 1));
        };
        if (step % 50 == 0 && !list.empty()) {
            list.erase(std::as_const(list).begin() + static_cast<std::ptrdiff_t>(any()));
        } else if (step % 50 == 1 && !list.empty()) {
            list.PatchAt(any()).shade = 3;
        } else {
            sheet::FormatPatch p;
            p.shade = step % 2;
            list.push_back({a, p});
        }
    }
}

// The cell store, whose rows share a buffer per chunk and move when they outgrow their room,
// holds what a plain map of cells holds under any order of writes and keeps its invariants
// after every phase: rows written in order, across, column by column, texts among the
// numbers, blocks made room for over rows that hold cells, the widest rows, NaNs and -0.0,
// thinned out and emptied, then copied.
TEST(CellStore, AgreesWithAMapUnderEveryOrderOfWrites) {
    std::mt19937 rng(11);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const std::vector<std::string> words = {" ", "a", "Load case 1", "kip-ft"};
    // A cell as the store should give it back: a number by its bits (every NaN the one quiet
    // NaN, -0.0 itself), a text as kText + its place in `words`.
    constexpr std::uint64_t kText = 0xFFFF'FFFF'0000'0000, kOther = ~std::uint64_t{0};
    auto number = [](double v) {
        return v != v ? std::uint64_t{0x7FF8'0000'0000'0000} : std::bit_cast<std::uint64_t>(v);
    };
    auto shown = [&](const sheet::Cell& cell) {
        if (cell.type == CellType::Number) return std::bit_cast<std::uint64_t>(cell.value.number);
        const auto at = std::find(words.begin(), words.end(), cell.value.text);
        if (cell.type != CellType::Text || at == words.end()) return kOther;
        return kText + static_cast<std::uint64_t>(at - words.begin());
    };
    sheet::CellStore store;
    std::map<std::pair<int, int>, std::uint64_t> model;
    auto check = [&](const sheet::CellStore& s, const char* when) {
        ASSERT_EQ(s.CheckInvariants(), "") << when;
        std::map<std::pair<int, int>, std::uint64_t> seen;
        s.ForEachIn({1, 1, 2000, Book::kMaxCols}, [&](int r, int c, const sheet::Entry& e) {
            seen.emplace_hint(seen.end(), std::pair{r, c}, shown(s.CellOf(e)));
        });
        ASSERT_EQ(seen, model) << when;
        const int lastRow = model.empty() ? 0 : std::prev(model.end())->first.first;
        int lastCol = 0;
        for (const auto& [at, v] : model) lastCol = std::max(lastCol, at.second);
        EXPECT_EQ(s.LastRow(), lastRow) << when;
        EXPECT_EQ(s.LastCol(), lastCol) << when;
        for (int q = 0; q < 300; ++q) {
            const int r = pick(1, 700), c = pick(1, 40);
            const sheet::Entry* e = s.Find(r, c);
            auto it = model.find({r, c});
            ASSERT_EQ(e != nullptr, it != model.end()) << when << " at " << r << "," << c;
            if (e) {
                EXPECT_EQ(shown(s.CellOf(*e)), it->second);
            }
        }
    };
    double next = 0.5;
    auto putValue = [&](int r, int c, double v) {
        store.PutNumber(r, c, v);
        model[{r, c}] = number(v);
    };
    auto put = [&](int r, int c) {
        putValue(r, c, next);
        next += 1;
    };
    auto putText = [&](int r, int c, std::size_t word) {
        sheet::Cell cell;
        cell.type = CellType::Text;
        cell.value = CellValue::Str(words[word]);
        store.Put(r, c, cell);
        model[{r, c}] = kText + word;
    };
    // n numbers into row r from column c1, as a block write does.
    auto putRow = [&](int r, int c1, const double* v, int n) {
        store.PutRowNumbers(r, c1, v, n, [](int, const sheet::Entry&) {});
        for (int k = 0; k < n; ++k) model[{r, c1 + k}] = number(v[k]);
    };
    auto erase = [&](int r, int c) {
        store.Erase(r, c);
        model.erase({r, c});
    };
    // Rows in order, a block at a time (three chunks).
    for (int r = 1; r <= 600; ++r) {
        double v[6];
        for (int k = 0; k < 6; ++k) v[k] = next + k;
        putRow(r, 3, v, 6);
        next += 6;
    }
    check(store, "in order");
    // Column by column in front of, inside and behind the rows, then at random, one write in
    // eight a text that other cells hold too.
    for (int c : {1, 12, 2, 10, 5})
        for (int r = 1; r <= 600; r += pick(1, 3)) put(r, c);
    check(store, "across");
    for (int q = 0; q < 20000; ++q) {
        const int r = pick(1, 700), c = pick(1, 40);
        if (q % 8 == 0) {
            putText(r, c, static_cast<std::size_t>(q % 3));
        } else {
            put(r, c);
        }
    }
    check(store, "at random");
    // Overwriting a run that holds gaps, in the middle of a row, then the same run again.
    for (int r = 100; r <= 140; ++r)
        for (int pass = 0; pass < 2; ++pass) {
            double v[30];
            for (int k = 0; k < 30; ++k) v[k] = next + k;
            putRow(r, 4, v, 30);
            next += 30;
        }
    check(store, "runs over gaps");
    // A block made room for, then written, over rows that hold cells (a chunk rebuilt to
    // size, and the ends of the chunks on either side), and over rows that hold none, where
    // the last chunk is left with room and no cells.
    store.MakeRoom(240, 2, 530, 90);
    for (int r = 240; r <= 530; ++r) {
        double v[89];
        for (int k = 0; k < 89; ++k) v[k] = next + k;
        putRow(r, 2, v, 89);
        next += 89;
    }
    check(store, "a block over rows with cells");
    store.MakeRoom(900, 1, 1100, 20);
    for (int r = 900; r <= 1000; ++r) put(r, r % 20 + 1);
    check(store, "a block over rows without cells");
    // Far apart and right to left: a few rows spanning the widest sheet.
    for (int r = 650; r <= 660; ++r) {
        put(r, Book::kMaxCols);
        put(r, 1);
        for (int c = 9000; c >= 8990; --c) put(r, c);
        for (int q = 0; q < 30; ++q) put(r, pick(1, Book::kMaxCols));
    }
    check(store, "far apart");
    // The widest rows: every column in one write, and a cell in every fourth column (the
    // most segments a row can have), then a few cells put among them.
    std::vector<double> wide(static_cast<std::size_t>(Book::kMaxCols));
    for (double& v : wide) v = next++;
    putRow(670, 1, wide.data(), Book::kMaxCols);
    for (int c = 1; c <= Book::kMaxCols; c += 4) put(671, c);
    for (int c : {2, 7, 8000, Book::kMaxCols}) put(671, c);
    check(store, "the widest rows");
    // NaNs of every kind (one with the bits of a tagged logical, one of a tagged text), -0.0
    // and the extremes, one at a time, over a run in place, and past a row's end.
    const double odd[] = {std::numeric_limits<double>::quiet_NaN(),
                          -std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::signaling_NaN(),
                          std::bit_cast<double>(std::uint64_t{0xFFF9'0003'0000'0001}),
                          std::bit_cast<double>(std::uint64_t{0xFFF9'0002'0000'0000}),
                          -0.0,
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::max(),
                          std::numeric_limits<double>::denorm_min()};
    const int nOdd = static_cast<int>(std::size(odd));
    for (int k = 0; k < nOdd; ++k) putValue(672, 1 + 4 * k, odd[k]);
    putRow(670, 100, odd, nOdd);
    putRow(673, 1, odd, nOdd);
    putRow(673, 50, odd, nOdd);
    check(store, "NaNs and -0.0");
    // Thinned out, then whole rows and chunks emptied.
    for (int q = 0; q < 15000; ++q) {
        const int r = pick(1, 700), c = q % 4 == 0 ? pick(1, Book::kMaxCols) : pick(1, 40);
        erase(r, c);
    }
    check(store, "thinned");
    const sheet::CellStore copy(store);
    const auto atCopy = model;
    std::vector<std::pair<int, int>> below;
    for (const auto& [at, v] : model)
        if (at.first > 200) below.push_back(at);
    for (const auto& [r, c] : below) erase(r, c);
    check(store, "emptied below");
    for (int r = 1; r <= 200; ++r) put(r, 7);
    check(store, "refilled");
    for (int c = Book::kMaxCols; c >= 1; --c) erase(655, c);
    check(store, "a wide row emptied from its end");
    model = atCopy;
    check(copy, "the copy");
    std::size_t cells = 0;
    for (const auto& [r, row] : copy)
        for (const auto& [c, cell] : row) {
            ASSERT_EQ(shown(cell), model.at({r, c})) << r << "," << c;
            ++cells;
        }
    EXPECT_EQ(cells, model.size());
}

// Equal texts share a pooled cell: changing, erasing or copying one leaves the others as
// they were, and a freed slot taken by something else is never shared as the old text.
TEST(CellStore, SharedTextsStayApart) {
    auto text = [](const std::string& t) {
        sheet::Cell c;
        c.type = CellType::Text;
        c.value = CellValue::Str(t);
        return c;
    };
    auto valueAt = [](const sheet::CellStore& s, int r) {
        const sheet::Entry* e = s.Find(r, 1);
        return e ? s.ValueOf(*e) : CellValue();
    };
    sheet::CellStore s;
    for (int r = 1; r <= 4; ++r) s.Put(r, 1, text(" "));
    s.Put(2, 1, text("x"));
    s.Erase(3, 1);
    s.PutNumber(4, 1, 2.5);
    EXPECT_EQ(valueAt(s, 1), CellValue::Str(" "));
    EXPECT_EQ(valueAt(s, 2), CellValue::Str("x"));
    EXPECT_EQ(valueAt(s, 3), CellValue());
    EXPECT_EQ(valueAt(s, 4), CellValue::Num(2.5));
    const sheet::CellStore copy(s);
    s.Put(1, 1, text("y"));  // the last " " goes; its slot is free
    sheet::Cell logical;
    logical.type = CellType::Logical;
    logical.value = CellValue::Bool(true);
    s.Put(5, 1, text("z"));  // takes the freed slot
    s.Put(6, 1, text(" "));  // a new " ", not the slot "z" now holds
    s.Put(7, 1, logical);
    EXPECT_EQ(valueAt(s, 5), CellValue::Str("z"));
    EXPECT_EQ(valueAt(s, 6), CellValue::Str(" "));
    EXPECT_EQ(valueAt(s, 7), CellValue::Bool(true));
    EXPECT_EQ(valueAt(copy, 1), CellValue::Str(" "));
    EXPECT_EQ(valueAt(copy, 2), CellValue::Str("x"));
    EXPECT_EQ(s.CheckInvariants(), "");
    EXPECT_EQ(copy.CheckInvariants(), "");
}

}  // namespace
