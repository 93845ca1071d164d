#pragma once
// The Page Setup dialog's form: the page-setup record as the fields show it, their rules and
// OK's apply step on the report.
#include <array>
#include <string>

#include "report/PageSetup.h"
#include "workbook/common/FormFault.h"

namespace fundara {

struct PageSetupForm {
    // The fields in tab order: Text1 .. Text9.
    enum Field {
        Header,
        Footer,
        Top,
        Bottom,
        Left,
        Right,
        PagesWide,
        PagesHigh,
        Scale,
        FieldCount
    };
    // The items of "Apply To:".
    enum class Apply : int { ThisPage = 0, WholeDocument = 1 };
    struct State {
        std::array<std::string, FieldCount> text;
        std::array<bool, 4> options{};
        bool fitToPages = false;
        Apply applyTo = Apply::ThisPage;
    };

    // Reads the report's current sheet into the record and shows the record.
    static State Load(const Book& report);
    // The first field whose text breaks its rule, with the message its rule check shows.
    static FormCheck Validate(const State& state);
    // OK's apply step: the record from the texts, then this page (the report's current sheet
    // alone) or the whole report. A failure on the first sheet before its scaling reaches the
    // caller (ApplyPageSetup).
    static void Store(Book& report, const State& state);

    // The rule of each field ("" none), in tab order.
    static const std::array<const char*, FieldCount>& Rules();
    // The record as the fields show it.
    static State FromRecord(const PageSetupRecord& record);
    // The control name of a field ("Text1" ..).
    static std::string FieldName(Field field);
};

}  // namespace fundara
