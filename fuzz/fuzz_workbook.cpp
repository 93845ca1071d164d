// The workbook file reader (type 5). Oracles: only FundaraError escapes a load; a failed load
// leaves the book exactly as it was; what loads holds no two sheets and no two names alike but
// for case (checked pair by pair, apart from the reader's own look-up); it saves, loads again
// and saves to the same text, and stands ordinary editing afterwards.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "workbook/common/Error.h"
#include "workbook/common/StringFunc.h"
#include "workbook/sheet/Book.h"

using namespace fundara;

namespace {

// The book a load replaces: a little of everything, so that a half-done load would show.
void Fill(Book& b) {
    b.SetBookTitle("Fundara");
    b.SetSheetName(1, "Sections");
    b.InsertSheet(2, "All Units");
    b.SetCurrentSheet(2);
    b.SetBlockText("Force\tlb\t1\rLength\tft\t2\r");
    b.SetCurrentSheet(1);
    b.SetBlockText("1.5\tTRUE\t=SUM(A1:A3)*2\r=VLOOKUP(\"length\",'All Units'!$A$1:$C$2,3)\tx\r");
    b.DefineName("vFc", "Sections!$A$1");
    b.SetColumnWidth(1, 2, 3000);
    b.SetSelectionRange(1, 1, 2, 2);
    b.SetSelectionNumberFormat("0.00");
}

// Whether two of the texts are alike but for case, found the slow way.
bool AnyAlike(const std::vector<std::string>& texts) {
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (EqualsNoCase(texts[i], texts[j])) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Book target;
    static std::string before;
    if (before.empty()) {
        Fill(target);
        before = target.BookJson();
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        target.LoadBookJson(text);
    } catch (const FundaraError&) {
        FUZZ_CHECK(target.BookJson() == before);
        return 0;
    }
    std::vector<std::string> sheets;
    for (int s = 1; s <= target.SheetCount(); ++s) sheets.push_back(target.SheetName(s));
    FUZZ_CHECK(!AnyAlike(sheets));
    FUZZ_CHECK(!AnyAlike(target.Names()));
    const std::string saved = target.BookJson();
    Book again;
    try {
        again.LoadBookJson(saved);
    } catch (const FundaraError& e) {
        std::fprintf(stderr, "what loaded does not read back: %s\n", e.what());
        FUZZ_CHECK(false);
    }
    FUZZ_CHECK(again.BookJson() == saved);
    // Ordinary use of what was read: moving cells, a formula over them, one recalculation.
    for (int s = 1; s <= again.SheetCount(); ++s) {
        again.SetCurrentSheet(s);
        (void)again.CellText(again.SelFirstRow(), again.SelFirstCol());
        (void)again.DisplayText(again.ActiveRow(), again.ActiveCol());
        try {
            again.InsertRange(1, 1, 1, 1, ShiftKind::Rows);
            again.SetCellNumber(1, 1, 2);
            again.DeleteRange(2, 1, 2, 1, ShiftKind::Columns);
            again.SetCellFormula(1, 2, "A1*2");
        } catch (const FundaraError&) {
        }
    }
    Book third;
    try {
        third.LoadBookJson(again.BookJson());
    } catch (const FundaraError&) {
        FUZZ_CHECK(false);
    }
    // Restore the reference book for the next input.
    target.LoadBookJson(before);
    return 0;
}
