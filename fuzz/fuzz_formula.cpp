// Formulas with edits: formula texts from the input are put into cells, then rows, columns,
// sheets and names move under them. Oracles: only FundaraError escapes; every stored formula
// prints as a text that parses again to the same text; the book saves, loads and saves to the
// same file, and the values it computed step by step are those the loaded book computes.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzCheck.h"
#include "workbook/common/Error.h"
#include "workbook/sheet/Book.h"

using namespace fundara;

namespace {

const char* const kSheetNames[] = {"Sheet1", "Data", "All Units", "a'b",
                                   "R1C1",   "A1",   "TRUE",      "Sections"};
const char* const kNames[] = {"vFc", "VFC", "tbl", "_k", "n.1"};

struct Driver {
    FuzzedDataProvider& in;
    Book& b;

    int Row() {
        return in.ConsumeBool() ? in.ConsumeIntegralInRange(1, 12)
                                : in.ConsumeIntegralInRange(1, 65536);
    }
    int Col() {
        return in.ConsumeBool() ? in.ConsumeIntegralInRange(1, 8)
                                : in.ConsumeIntegralInRange(1, 765);
    }
    // A block of at most 12 x 8 cells anywhere: filling or pasting a whole sheet costs what it
    // must, which is not what this target looks for.
    void SelectBlock() {
        int r = Row(), c = Col();
        b.SetSelectionRange(r, c, r + in.ConsumeIntegralInRange(0, 11),
                            c + in.ConsumeIntegralInRange(0, 7));
    }
    int Sheet() { return in.ConsumeIntegralInRange(1, b.SheetCount()); }
    // Texts reach the book from the windows as UTF-8; the file keeps UTF-8 only.
    std::string Text(std::size_t max) {
        return nlohmann::json::parse(
                   nlohmann::json(in.ConsumeRandomLengthString(max))
                       .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
            .get<std::string>();
    }
    const char* SheetName() {
        return kSheetNames[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kSheetNames) - 1)];
    }

    void Step() {
        switch (in.ConsumeIntegralInRange(0, 15)) {
        case 0:
        case 1:
        case 2:
        case 3: b.SetCellFormula(Row(), Col(), Text(200)); break;
        case 4: b.SetCellEntry(Row(), Col(), Text(60)); break;
        case 5: b.SetCellNumber(Row(), Col(), in.ConsumeIntegralInRange(-3, 3)); break;
        case 6: {
            const char* name =
                kNames[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kNames) - 1)];
            if (in.ConsumeBool())
                b.DefineName(name, Text(40));
            else
                b.DefineName(name, Book::CellReference(Row(), Col(), in.ConsumeBool()));
            break;
        }
        case 7: {
            int r = Row(), c = Col();
            b.InsertRange(r, c, r + in.ConsumeIntegralInRange(0, 2),
                          c + in.ConsumeIntegralInRange(0, 2),
                          static_cast<ShiftKind>(in.ConsumeIntegralInRange(1, 4)));
            break;
        }
        case 8: {
            int r = Row(), c = Col();
            b.DeleteRange(r, c, r + in.ConsumeIntegralInRange(0, 2),
                          c + in.ConsumeIntegralInRange(0, 2),
                          static_cast<ShiftKind>(in.ConsumeIntegralInRange(1, 4)));
            break;
        }
        case 9: b.InsertSheet(in.ConsumeIntegralInRange(1, b.SheetCount() + 1), SheetName()); break;
        case 10:
            b.SetSheetName(Sheet(), in.ConsumeBool() ? std::string(SheetName()) : Text(20));
            break;
        case 11: b.DeleteSheets(Sheet(), 1); break;
        case 12: b.SetCurrentSheet(Sheet()); break;
        case 13: {
            SelectBlock();
            b.CopySelection();
            b.SetActiveCell(Row(), Col());
            b.PasteSelection();
            break;
        }
        case 14: {
            SelectBlock();
            if (in.ConsumeBool())
                b.FillDown();
            else
                b.FillRight();
            break;
        }
        case 15:
            b.SortRange(1, 1, 12, 6, in.ConsumeBool(), in.ConsumeIntegralInRange(0, 6),
                        in.ConsumeIntegralInRange(0, 6));
            break;
        }
    }
};

// Every stored formula's text parses again, in a book with the same sheets and names, to the
// same text. The formula cells are found in the saved file.
void CheckFormulaTexts(const std::string& saved) {
    Book probe;
    probe.LoadBookJson(saved);
    const nlohmann::json file = nlohmann::json::parse(saved);
    int sheet = 0;
    for (const auto& s : file["sheets"]) {
        probe.SetCurrentSheet(++sheet);
        for (const auto& cell : s["cells"]) {
            if (!cell[2].is_object()) continue;
            const int r = cell[0].get<int>(), c = cell[1].get<int>();
            const std::string text = probe.CellFormula(r, c);
            FUZZ_CHECK(text == cell[2]["f"].get<std::string>());
            try {
                probe.SetCellFormula(r, c, text);
            } catch (const FundaraError& e) {
                std::fprintf(stderr, "stored formula does not parse again: %s (%s)\n", text.c_str(),
                             e.what());
                FUZZ_CHECK(false);
            }
            FUZZ_CHECK(probe.CellFormula(r, c) == text);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    Book b;
    b.InsertSheet(2, "All Units");
    b.SetCurrentSheet(2);
    b.SetBlockText("Force\tlb\t1\rLength\tft\t2\rMoment\tlb-ft\t3\r");
    b.SetCurrentSheet(1);
    b.SetBlockText("1\t2\t3\r4\t5\t6\r");
    b.DefineName("vFc", "Sheet1!$B$2");
    Driver d{in, b};
    for (int step = 0; step < 48 && in.remaining_bytes() > 0; ++step) {
        try {
            d.Step();
        } catch (const FundaraError&) {
        }
    }
    const std::string saved = b.BookJson();
    Book again;
    try {
        again.LoadBookJson(saved);
    } catch (const FundaraError& e) {
        std::fprintf(stderr, "the saved book does not load: %s\n", e.what());
        FUZZ_CHECK(false);
    }
    FUZZ_CHECK(again.BookJson() == saved);
    // Values computed step by step equal those of the loaded book's full recalculation.
    const nlohmann::json file = nlohmann::json::parse(saved);
    int sheet = 0;
    for (const auto& sh : file["sheets"]) {
        ++sheet;
        for (const auto& cell : sh["cells"]) {
            const int r = cell[0].get<int>(), c = cell[1].get<int>();
            const CellValue mine = b.SheetValue(sheet, r, c),
                            loaded = again.SheetValue(sheet, r, c);
            if (!(mine == loaded))
                std::fprintf(stderr, "sheet %d R%dC%d: %s stepwise, %s loaded\n", sheet, r, c,
                             mine.ToText().c_str(), loaded.ToText().c_str());
            FUZZ_CHECK(mine == loaded);
        }
    }
    CheckFormulaTexts(saved);
    return 0;
}
