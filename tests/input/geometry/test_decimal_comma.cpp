// A decimal comma in every number field of every input dialog: "6,5" is stored as 6.5 and
// "0,750" (no thousands group) as 0.75 where the field takes a point, and refused with the
// field's own message where it does not; never cut to 6. A typo ("-9O", "12abc", "abc") is
// refused with that message, never stored as the number it starts with. Each field is entered
// through its dialog's form on the template, then checked and stored as OK does.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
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

// What became of the typed text: the number stored, or "refused: " and the message shown.
std::string Refused(const FormFault& f) { return "refused: " + f.message; }

std::string Section(Book& p, int col, const std::string& typed) {
    SectionForm::State s = SectionForm::Load(p);
    SectionForm::Write(s, 1, col, typed);
    if (const FormCheck f = SectionForm::Validate(s)) return Refused(*f);
    SectionForm::Store(p, s);
    return StoredAt(p, kSectionsSheet, 1, col);
}

std::string Support(Book& p, int col, const std::string& typed) {
    SupportsForm::State s = SupportsForm::Load(p);
    SupportsForm::WriteNumber(s, 1, kSupportX, "3");
    SupportsForm::WriteType(s, 1, SupportsForm::Type::Fixed);
    SupportsForm::WriteNumber(s, 1, col, typed);
    if (const FormCheck f = SupportsForm::Validate(s)) return Refused(*f);
    SupportsForm::Store(p, s);
    return StoredAt(p, kSupportsSheet, 1, col);
}

// A load of the template's case LL4 (1, a = 0.5, b = 10 on the 14 ft strip) with one field
// typed.
std::string Load(Book& p, LoadKind kind, int field, const std::string& typed) {
    const LoadMember& m = LoadMember::Of(kind);
    LoadEditorForm::State s = LoadEditorForm::Load(m, p);
    LoadEditorForm::SetLoadCase(s, 1, "LL4");
    LoadEditorForm::SetEnabled(s, 1, true);
    const std::vector<std::string> values =
        kind == LoadKind::Point         ? std::vector<std::string>{"1", "0", "4"}
        : kind == LoadKind::Trapezoidal ? std::vector<std::string>{"1", "2", "0.5", "10"}
                                        : std::vector<std::string>{"1", "0.5", "10"};
    for (std::size_t i = 0; i < values.size(); ++i)
        LoadEditorForm::SetField(s, 1, static_cast<int>(i), values[i]);
    LoadEditorForm::SetField(s, 1, field, typed);
    if (const FormCheck f = LoadEditorForm::Validate(s, p, GetRurururLength())) return Refused(*f);
    LoadEditorForm::Store(p, s);
    return StoredAt(p, m.sheet, 1, m.fields[static_cast<std::size_t>(field)].column);
}

// A grid cell typed as text, as the grid keeps what it cannot read as a number.
std::string ColumnsGrid(Book& p, int col, const std::string& typed) {
    ColumnsForm::State s = ColumnsForm::Load(p);
    s.grid.SetCellText(1, col, typed);
    if (const GridCheck f = ColumnsForm::Validate(s, GetRurururLength(p), RurururWidthOf(p)))
        return Refused(f->fault);
    ColumnsForm::Store(p, s);
    return StoredAt(p, kColumnsSheet, 1, col);
}

std::string IntervalsSpacing(Book& p, const std::string& typed) {
    IntervalsForm::State s = IntervalsForm::Load(p);
    s.EnableSpacing = IntervalsForm::Check::Ticked;
    s.Spacing = typed;
    if (const GridCheck f = IntervalsForm::Validate(s, GetRurururLength(p)))
        return Refused(f->fault);
    IntervalsForm::Store(p, s);
    return StoredIn(p, IntervalsForm::kSpacingParameter);
}

std::string IntervalsGrid(Book& p, const std::string& typed) {
    IntervalsForm::State s = IntervalsForm::Load(p);
    s.EnableLocations = IntervalsForm::Check::Ticked;
    ClearSheet(s.grid, ClearKind::Contents);
    s.grid.SetCellText(1, kLocationX, typed);
    if (const GridCheck f = IntervalsForm::Validate(s, GetRurururLength(p)))
        return Refused(f->fault);
    IntervalsForm::Store(p, s);
    return StoredAt(p, kIntervalsSheet, 1, kLocationX);
}

std::string SpringsGrid(Book& p, int col, const std::string& typed) {
    SpringsForm::State s = SpringsForm::Load(p);
    SpringsForm::NewGrid(s.grid);
    s.grid.SetCellText(1, kRemovedFrom, "0.5");
    s.grid.SetCellText(1, kRemovedTo, "8");
    s.grid.SetCellText(1, col, typed);
    if (const GridCheck f = SpringsForm::Validate(s, p)) return Refused(f->fault);
    SpringsForm::Store(p, s);
    return StoredAt(p, kRemovedSpringsSheet, 1, col);
}

std::string Wizard(Book& p, const WizardField& w, const std::string& typed) {
    WizardForm::State s = WizardForm::Load(p);
    s.Type = w.type;
    s.Text[*WizardForm::FieldNamed(w.field)] = typed;
    if (const FormCheck f = WizardForm::Validate(s, WizardForm::FinishFields(s.Type)))
        return Refused(*f);
    WizardForm::Store(p, s);
    return StoredBy(p, w);
}

std::string Material(Book& p, std::size_t row, const std::string& typed) {
    MaterialForm::State s = MaterialForm::Load(p);
    s.Text[row] = typed;
    if (const FormCheck f = MaterialForm::Validate(s)) return Refused(*f);
    MaterialForm::Store(p, s);
    return StoredIn(p, MaterialForm::Rows()[row].cell);
}

std::string Aci(Book& p, std::string AciForm::State::*field, const char* cell,
                const std::string& typed) {
    AciForm::State s = AciForm::Load(p);
    s.*field = typed;
    if (const FormCheck f = AciForm::Validate(s)) return Refused(*f);
    AciForm::Store(p, s);
    return cell == std::string("vZLayers") ? NumToText(GetCellInt(p, cell)) : StoredIn(p, cell);
}

std::string CombinationFactor(Book& p, int k, const std::string& typed) {
    LoadCombinationsForm::State s = LoadCombinationsForm::Load(p);
    LoadCombinationsForm::SetFactor(s, k, typed);
    if (const FormCheck f = LoadCombinationsForm::Validate(s)) return Refused(*f);
    LoadCombinationsForm::Store(p, s);
    return StoredAt(p, kCombinationsSheet, CombinationFactorRow(k), 1);
}

constexpr const char* kInvalidType = "Invalid data type.";
constexpr const char* kTypeMismatch = "  Type mismatch  ";

using Enter = std::function<std::string(Book&, const std::string&)>;

struct Case {
    std::string field;  // dialog and field
    Enter enter;
    const char* refusal;  // the field's message for a text it cannot read
    // A comma after a leading 0, where 0.75 lies outside the field's range: one that does not.
    std::pair<const char*, const char*> leadingZero = {"0,750", "0.75"};
    // The message where it names the text (the wizard's).
    std::function<std::string(const std::string& typed)> refusalOf = {};
};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (int col = 1; col <= 4; ++col)
        cases.push_back({"Section " + std::string(SectionForm::kFields[col - 1]),
                         [col](Book& p, const std::string& t) { return Section(p, col, t); },
                         kInvalidType});
    for (int col : {kSupportX, kSupportDisplacement, kSupportRotation})
        cases.push_back({"Supports column " + std::to_string(col),
                         [col](Book& p, const std::string& t) { return Support(p, col, t); },
                         kInvalidType});
    for (LoadKind kind : LoadMember::kKinds) {
        const LoadMember& m = LoadMember::Of(kind);
        for (std::size_t i = 0; i < m.fields.size(); ++i)
            cases.push_back({std::string(m.form) + " " + m.fields[i].name,
                             [kind, i](Book& p, const std::string& t) {
                                 return Load(p, kind, static_cast<int>(i), t);
                             },
                             kInvalidType});
    }
    for (int col = kColumnWidth; col <= kColumnX; ++col)
        cases.push_back({"Columns grid column " + std::to_string(col),
                         [col](Book& p, const std::string& t) { return ColumnsGrid(p, col, t); },
                         kInvalidType});
    // A column at 0.75 ft would stand off the strip's end.
    cases.back().leadingZero = {"05,500", "5.5"};
    // A spacing under 1 ft is refused.
    cases.push_back({"Intervals Spacing", IntervalsSpacing, kTypeMismatch, {"01,250", "1.25"}});
    cases.push_back({"Intervals grid", IntervalsGrid, kTypeMismatch});
    for (int col : {kRemovedFrom, kRemovedTo})
        cases.push_back({"Springs grid column " + std::to_string(col),
                         [col](Book& p, const std::string& t) { return SpringsGrid(p, col, t); },
                         kInvalidType});
    for (const WizardField& w : WizardFields())
        cases.push_back({std::string("Wizard ") + w.field,
                         [w](Book& p, const std::string& t) { return Wizard(p, w, t); },
                         nullptr,
                         {"0,750", "0.75"},
                         [w](const std::string& t) { return test::WizardRefusal(w, t); }});
    for (std::size_t row = 0; row < MaterialForm::kRows; ++row)
        cases.push_back({std::string("Material ") + MaterialForm::Rows()[row].field,
                         [row](Book& p, const std::string& t) { return Material(p, row, t); },
                         kTypeMismatch});
    using A = AciForm::State;
    auto aci = [](std::string A::*field, const char* cell) -> Enter {
        return [field, cell](Book& p, const std::string& t) { return Aci(p, field, cell, t); };
    };
    cases.push_back({"ACI MomentRF", aci(&A::MomentRF, "vMomentRF"), kTypeMismatch});
    cases.push_back({"ACI ShearRF", aci(&A::ShearRF, "vShearRF"), kTypeMismatch});
    // The ratio is at least 1.
    cases.push_back(
        {"ACI MoRatio", aci(&A::MoRatio, "vMoRatio"), kTypeMismatch, {"01,500", "1.5"}});
    cases.push_back({"ACI Cover", aci(&A::Cover, "vCover"), kTypeMismatch});
    cases.push_back({"ACI BarSpacing", aci(&A::BarSpacing, "vBarSpacing"), kTypeMismatch});
    for (int k : {1, 2})
        cases.push_back({"Combination editor Factor(" + std::to_string(k - 1) + ")",
                         [k](Book& p, const std::string& t) { return CombinationFactor(p, k, t); },
                         "Valid factors are numbers greater than 0.0"});
    return cases;
}

class DecimalComma : public test::ModelTest {};

}  // namespace

TEST_F(DecimalComma, EveryNumberFieldStoresTheCommaAsThePoint) {
    for (const Case& c : Cases())
        for (const auto& [typed, stored] : {std::pair{"6,5", "6.5"}, c.leadingZero}) {
            LoadBuiltinBook(project(), kProjectTemplateBook);
            EXPECT_EQ(c.enter(project(), typed), stored) << c.field << " typed " << typed;
        }
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// A thousands group, or a text that starts with a number and goes on ("-9O" for -90), gives no
// number: the field's own message refuses it.
TEST_F(DecimalComma, EveryNumberFieldRefusesATextThatIsNoOneNumber) {
    for (const Case& c : Cases())
        for (const char* typed : {"1,200", "-9O", "12abc", "abc"}) {
            LoadBuiltinBook(project(), kProjectTemplateBook);
            const std::string refusal = c.refusalOf ? c.refusalOf(typed) : c.refusal;
            EXPECT_EQ(c.enter(project(), typed), "refused: " + refusal)
                << c.field << " typed " << typed;
        }
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// The layers take whole numbers only: no point, so no comma either.
TEST_F(DecimalComma, TheLayersTakeNoComma) {
    for (const char* typed : {"6,5", "0,750"})
        EXPECT_EQ(Aci(project(), &AciForm::State::Layers, "vZLayers", typed),
                  "refused:   Type mismatch  ")
            << typed;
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
    EXPECT_EQ(refused->message,
              "Vertical Load (Column 1): \"6,5,3 kip\" cannot be read. Type a number, alone or "
              "followed by one of these units: lb, kip, Ton, kg, N, kN, MN.");
}
