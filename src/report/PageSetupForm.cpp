/*
 * Converts between the page-setup record and the dialog's nine text fields, checks those texts
 * against per-field rules, and on OK writes the record back and applies it to the report. Load
 * first refreshes the record from the report's current sheet, then shows it through FromRecord.
 * Store parses the right margin, page counts and scale at once, and a text that is no number
 * throws, so Validate is meant to pass first.
 */
#include "report/PageSetupForm.h"

#include "workbook/ValidationRules.h"
#include "workbook/common/NumberText.h"

namespace fundara {

namespace {

// A validated field's number.
double Number(const std::string& text) { return MarginValue(PageMargin(text)); }

}  // namespace

// Indexed by Field; an empty rule means no check. Margins allow 0 to 48, pages wide 1 to 100,
// pages high 0 to 10, and scale 10 to 400.
const std::array<const char*, PageSetupForm::FieldCount>& PageSetupForm::Rules() {
    static const std::array<const char*, FieldCount> rules = {
        "",         "",          ">=0,<=48", ">=0,<=48",  ">=0,<=48",
        ">=0,<=48", ">=1,<=100", ">=0,<=10", ">=10,<=400"};
    return rules;
}

PageSetupForm::State PageSetupForm::FromRecord(const PageSetupRecord& r) {
    State s;
    s.text[Header] = r.PageHeader;
    s.text[Footer] = r.PageFooter;
    s.text[Top] = MarginText(r.PageTopMargin);
    s.text[Bottom] = MarginText(r.PageBottomMargin);
    s.text[Left] = MarginText(r.PageLeftMargin);
    // The right margin is a float in the record, hence SingleToText rather than MarginText.
    s.text[Right] = SingleToText(r.PageRightMargin);
    s.text[PagesWide] = std::to_string(r.PagesWide);
    s.text[PagesHigh] = std::to_string(r.PagesHigh);
    s.text[Scale] = std::to_string(r.PageScale);
    s.options = r.PagePrintOptions;
    s.fitToPages = r.PageFitToPages;
    // "Apply To:" always opens on This Page, whatever was chosen last time.
    s.applyTo = Apply::ThisPage;
    return s;
}

PageSetupForm::State PageSetupForm::Load(const Book& report) {
    GetPageSetup(report);
    return FromRecord(pageSetup());
}

// Fields are zero-based and control names one-based: Scale, the ninth field, is "Text9".
std::string PageSetupForm::FieldName(Field field) {
    return "Text" + std::to_string(static_cast<int>(field) + 1);
}

FormCheck PageSetupForm::Validate(const State& state) {
    for (int f = 0; f < FieldCount; ++f) {
        const auto i = static_cast<std::size_t>(f);
        // Empty rules are skipped; fields are checked in tab order and the first fault is
        // returned.
        if (!*Rules()[i]) continue;
        if (FormCheck fault =
                RuleFault(FieldName(static_cast<Field>(f)), Rules()[i], state.text[i]))
            return fault;
    }
    return std::nullopt;
}

void PageSetupForm::Store(Book& report, const State& state) {
    PageSetupRecord& rec = pageSetup();
    auto text = [&](Field f) -> const std::string& {
        return state.text[static_cast<std::size_t>(f)];
    };
    rec.PageHeader = text(Header);
    rec.PageFooter = text(Footer);
    // These three margins keep the typed text; it is parsed only when ApplyPageSetup calls
    // MarginValue.
    rec.PageTopMargin = text(Top);
    rec.PageBottomMargin = text(Bottom);
    rec.PageLeftMargin = text(Left);
    // Parsed now; e.g. a scale typed as "85.6" is stored as 86 through RoundToInt16.
    rec.PageRightMargin = static_cast<float>(Number(text(Right)));
    rec.PagesWide = RoundToInt32(Number(text(PagesWide)));
    rec.PagesHigh = RoundToInt32(Number(text(PagesHigh)));
    rec.PageScale = RoundToInt16(Number(text(Scale)));
    rec.PagePrintOptions = state.options;
    rec.PageFitToPages = state.fitToPages;

    if (state.applyTo == Apply::WholeDocument) {
        // After selecting every sheet and applying, the selection is cleared and the remembered
        // sheet is made current again.
        const int remembered = report.CurrentSheet();
        SelectAllSheets(report);
        ApplyPageSetup(report);
        DeselectAllSheets(report);
        report.SetCurrentSheet(remembered);
    } else {
        // The sheets a print left grouped stay out of it: this page is the current sheet.
        DeselectAllSheets(report);
        ApplyPageSetup(report);
    }
}

}  // namespace fundara
