// A decimal comma in every number field of every input dialog: "6,5" is stored as 6.5 where the
// field takes a point, and refused with the field's own message where it does not; never cut
// to 6. Each field is entered through its dialog's form on the template, then checked and
// stored as OK does.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analysis/GeometryFunc.h"
#include "analysis/ModelFixture.h"
#include "design/AciForm.h"
#include "input/geometry/ColumnsForm.h"
#include "input/geometry/IntervalsForm.h"
#include "input/geometry/MaterialForm.h"
#include "input/geometry/NumberFieldPlaces.h"
#include "input/geometry/SectionForm.h"
#include "input/geometry/SpringsForm.h"
#include "input/geometry/SupportsForm.h"
#include "input/geometry/WizardForm.h"
#include "input/loads/LoadCombinationsForm.h"
#include "input/loads/LoadEditorForm.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/NumberText.h"
#include "workbook/sheet/Book.h"

using namespace fundara;
using namespace fundara::project;
using fundara::test::StoredAt;
using fundara::test::StoredBy;
using fundara::test::StoredIn;
using fundara::test::WizardField;
using fundara::test::WizardFields;

namespace {

constexpr const char* kTyped = "6,5";

// What became of the typed text: the number stored, or "refused: " and the message shown.
std::string Refused(const FormFault& f) { return "refused: " + f.message; }

std::string Section(Book& p, int col) {
    SectionForm::State s = SectionForm::Load(p);
    SectionForm::Write(s, 1, col, kTyped);
    if (const FormCheck f = SectionForm::Validate(s)) return Refused(*f);
    SectionForm::Store(p, s);
    return StoredAt(p, kSectionsSheet, 1, col);
}

std::string Support(Book& p, int col) {
    SupportsForm::State s = SupportsForm::Load(p);
    SupportsForm::WriteNumber(s, 1, kSupportX, "3");
    SupportsForm::WriteType(s, 1, SupportsForm::Type::Fixed);
    SupportsForm::WriteNumber(s, 1, col, kTyped);
    if (const FormCheck f = SupportsForm::Validate(s)) return Refused(*f);
    SupportsForm::Store(p, s);
    return StoredAt(p, kSupportsSheet, 1, col);
}

// A load of the template's case LL4 (1, a = 1, b = 10 on the 14 ft strip) with one field typed.
std::string Load(Book& p, LoadKind kind, int field) {
    const LoadMember& m = LoadMember::Of(kind);
    LoadEditorForm::State s = LoadEditorForm::Load(m, p);
    LoadEditorForm::SetLoadCase(s, 1, "LL4");
    LoadEditorForm::SetEnabled(s, 1, true);
    const std::vector<std::string> values =
        kind == LoadKind::Point         ? std::vector<std::string>{"1", "0", "4"}
        : kind == LoadKind::Trapezoidal ? std::vector<std::string>{"1", "2", "1", "10"}
                                        : std::vector<std::string>{"1", "1", "10"};
    for (std::size_t i = 0; i < values.size(); ++i)
        LoadEditorForm::SetField(s, 1, static_cast<int>(i), values[i]);
    LoadEditorForm::SetField(s, 1, field, kTyped);
    if (const FormCheck f = LoadEditorForm::Validate(s, p, GetRurururLength())) return Refused(*f);
    LoadEditorForm::Store(p, s);
    return StoredAt(p, m.sheet, 1, m.fields[static_cast<std::size_t>(field)].column);
}

// A grid cell typed as text, as the grid keeps what it cannot read as a number.
std::string ColumnsGrid(Book& p, int col) {
    ColumnsForm::State s = ColumnsForm::Load(p);
    s.grid.SetCellText(1, col, kTyped);
    if (const GridCheck f = ColumnsForm::Validate(s, GetRurururLength(p), RurururWidthOf(p)))
        return Refused(f->fault);
    ColumnsForm::Store(p, s);
    return StoredAt(p, kColumnsSheet, 1, col);
}

std::string IntervalsSpacing(Book& p) {
    IntervalsForm::State s = IntervalsForm::Load(p);
    s.EnableSpacing = IntervalsForm::Check::Ticked;
    s.Spacing = kTyped;
    if (const GridCheck f = IntervalsForm::Validate(s, GetRurururLength(p)))
        return Refused(f->fault);
    IntervalsForm::Store(p, s);
    return StoredIn(p, IntervalsForm::kSpacingParameter);
}

std::string IntervalsGrid(Book& p) {
    IntervalsForm::State s = IntervalsForm::Load(p);
    s.EnableLocations = IntervalsForm::Check::Ticked;
    ClearSheet(s.grid, ClearKind::Contents);
    s.grid.SetCellText(1, kLocationX, kTyped);
    if (const GridCheck f = IntervalsForm::Validate(s, GetRurururLength(p)))
        return Refused(f->fault);
    IntervalsForm::Store(p, s);
    return StoredAt(p, kIntervalsSheet, 1, kLocationX);
}

std::string SpringsGrid(Book& p, int col) {
    SpringsForm::State s = SpringsForm::Load(p);
    SpringsForm::NewGrid(s.grid);
    s.grid.SetCellText(1, kRemovedFrom, "1");
    s.grid.SetCellText(1, kRemovedTo, "8");
    s.grid.SetCellText(1, col, kTyped);
    if (const GridCheck f = SpringsForm::Validate(s, p)) return Refused(f->fault);
    SpringsForm::Store(p, s);
    return StoredAt(p, kRemovedSpringsSheet, 1, col);
}

std::string Wizard(Book& p, const WizardField& w) {
    WizardForm::State s = WizardForm::Load(p);
    s.Type = w.type;
    s.Text[*WizardForm::FieldNamed(w.field)] = kTyped;
    if (const FormCheck f = WizardForm::Validate(s, WizardForm::FinishFields(s.Type)))
        return Refused(*f);
    WizardForm::Store(p, s);
    return StoredBy(p, w);
}

std::string Material(Book& p, std::size_t row) {
    MaterialForm::State s = MaterialForm::Load(p);
    s.Text[row] = kTyped;
    if (const FormCheck f = MaterialForm::Validate(s)) return Refused(*f);
    MaterialForm::Store(p, s);
    return StoredIn(p, MaterialForm::Rows()[row].cell);
}

std::string Aci(Book& p, std::string AciForm::State::*field, const char* cell) {
    AciForm::State s = AciForm::Load(p);
    s.*field = kTyped;
    if (const FormCheck f = AciForm::Validate(s)) return Refused(*f);
    AciForm::Store(p, s);
    return cell == std::string("vZLayers") ? NumToText(GetCellInt(p, cell)) : StoredIn(p, cell);
}

std::string CombinationFactor(Book& p, int k) {
    LoadCombinationsForm::State s = LoadCombinationsForm::Load(p);
    LoadCombinationsForm::SetFactor(s, k, kTyped);
    if (const FormCheck f = LoadCombinationsForm::Validate(s)) return Refused(*f);
    LoadCombinationsForm::Store(p, s);
    return StoredAt(p, kCombinationsSheet, CombinationFactorRow(k), 1);
}

struct Case {
    std::string field;  // dialog and field
    std::function<std::string(Book&)> enter;
    std::string expected = "6.5";
};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (int col = 1; col <= 4; ++col)
        cases.push_back({"Section " + std::string(SectionForm::kFields[col - 1]),
                         [col](Book& p) { return Section(p, col); }});
    for (int col : {kSupportX, kSupportDisplacement, kSupportRotation})
        cases.push_back(
            {"Supports column " + std::to_string(col), [col](Book& p) { return Support(p, col); }});
    for (LoadKind kind : LoadMember::kKinds) {
        const LoadMember& m = LoadMember::Of(kind);
        for (std::size_t i = 0; i < m.fields.size(); ++i)
            cases.push_back({std::string(m.form) + " " + m.fields[i].name,
                             [kind, i](Book& p) { return Load(p, kind, static_cast<int>(i)); }});
    }
    for (int col = kColumnWidth; col <= kColumnX; ++col)
        cases.push_back({"Columns grid column " + std::to_string(col),
                         [col](Book& p) { return ColumnsGrid(p, col); }});
    cases.push_back({"Intervals Spacing", IntervalsSpacing});
    cases.push_back({"Intervals grid", IntervalsGrid});
    for (int col : {kRemovedFrom, kRemovedTo})
        cases.push_back({"Springs grid column " + std::to_string(col),
                         [col](Book& p) { return SpringsGrid(p, col); }});
    for (const WizardField& w : WizardFields())
        cases.push_back({std::string("Wizard ") + w.field, [w](Book& p) { return Wizard(p, w); }});
    for (std::size_t row = 0; row < MaterialForm::kRows; ++row)
        cases.push_back({std::string("Material ") + MaterialForm::Rows()[row].field,
                         [row](Book& p) { return Material(p, row); }});
    using A = AciForm::State;
    cases.push_back({"ACI MomentRF", [](Book& p) { return Aci(p, &A::MomentRF, "vMomentRF"); }});
    cases.push_back({"ACI ShearRF", [](Book& p) { return Aci(p, &A::ShearRF, "vShearRF"); }});
    cases.push_back({"ACI MoRatio", [](Book& p) { return Aci(p, &A::MoRatio, "vMoRatio"); }});
    cases.push_back({"ACI Cover", [](Book& p) { return Aci(p, &A::Cover, "vCover"); }});
    cases.push_back(
        {"ACI BarSpacing", [](Book& p) { return Aci(p, &A::BarSpacing, "vBarSpacing"); }});
    // The layers take whole numbers only: no point, so no comma either.
    cases.push_back({"ACI Layers", [](Book& p) { return Aci(p, &A::Layers, "vZLayers"); },
                     "refused:   Type mismatch  "});
    for (int k : {1, 2})
        cases.push_back({"Combination editor Factor(" + std::to_string(k - 1) + ")",
                         [k](Book& p) { return CombinationFactor(p, k); }});
    return cases;
}

class DecimalComma : public test::ModelTest {};

}  // namespace

TEST_F(DecimalComma, EveryNumberFieldStoresTheCommaAsThePointOrRefusesIt) {
    for (const Case& c : Cases()) {
        LoadBuiltinBook(project(), kProjectTemplateBook);
        EXPECT_EQ(c.enter(project()), c.expected) << c.field;
    }
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// A comma that leaves no one number is refused by the field's check, never cut short.
TEST_F(DecimalComma, ACommaThatGivesNoOneNumberIsRefused) {
    SectionForm::State section = SectionForm::Load(project());
    SectionForm::Write(section, 1, kSectionLength, "6,5,3");
    SectionForm::Write(section, 1, kSectionThickness, "20");  // the other fields keep it
    ASSERT_TRUE(SectionForm::Validate(section));
    EXPECT_EQ(SectionForm::Validate(section)->message, "Invalid data type.");

    LoadEditorForm::State point = LoadEditorForm::Load(LoadMember::Of(LoadKind::Point), project());
    LoadEditorForm::SetField(point, 1, 0, "1,234.5");
    const FormCheck fault = LoadEditorForm::Validate(point, project(), GetRurururLength());
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->message, "Invalid data type.");
    EXPECT_EQ(fault->field, "Po");

    WizardForm::State wizard = WizardForm::Load(project());
    wizard.Text[WizardForm::kVert6Val1] = "6,5,3 kip";
    const FormCheck refused = WizardForm::Validate(wizard, WizardForm::FinishFields(wizard.Type));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->field, "Vert6Val1");
    EXPECT_EQ(refused->message, "  Type mismatch  ");
}
