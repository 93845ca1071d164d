// Every number field of every input dialog, typed with keys as a user types: a thousands group
// ("4,000", "1,200") or a typo that starts with a number ("-9O", "12abc", "abc") is refused with
// the field's own message, the focus left on the field and nothing stored; "6,5" is stored as
// 6.5 and "0,750" as 0.75. The keys go through the fields' key filters (Material, ACI, the
// wizard) and the grids' cell editors (Columns, Intervals, Soil Springs); a text a key filter
// would not let through is pasted, as the filters leave pasted text to the field's check.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/ModelFixture.h"
#include "design/AciForm.h"
#include "design/ui/ACI.h"
#include "input/geometry/IntervalsForm.h"
#include "input/geometry/MaterialForm.h"
#include "input/geometry/NumberFieldPlaces.h"
#include "input/geometry/SectionForm.h"
#include "input/geometry/WizardForm.h"
#include "input/geometry/ui/Columns.h"
#include "input/geometry/ui/Intervals.h"
#include "input/geometry/ui/Material.h"
#include "input/geometry/ui/Section.h"
#include "input/geometry/ui/Springs.h"
#include "input/geometry/ui/Supports.h"
#include "input/geometry/ui/Wizard.h"
#include "input/loads/LoadMember.h"
#include "input/loads/ui/LoadCombinations.h"
#include "input/loads/ui/LoadEditorDialog.h"
#include "support/BookContent.h"
#include "support/QtDialogs.h"
#include "support/RecordEditors.h"
#include "support/UnitFakes.h"
#include "workbook/ProjectLayout.h"
#include "workbook/ui/GridView.h"
#include "workbook/ui/KeyFilters.h"

using namespace fundara;
using namespace fundara::project;
using namespace fundara::ui;
using fundara::test::Child;
using fundara::test::StoredAt;
using fundara::test::StoredIn;

namespace {

constexpr const char* kInvalidType = "Invalid data type.";
constexpr const char* kTypeMismatch = "  Type mismatch  ";

// One number field: its dialog opened on the project, the field readied for keys (its record,
// page, tick box or cell), OK, the message that refuses a text it cannot read, and the value
// stored, as text.
struct NumberField {
    std::string name;
    std::function<std::unique_ptr<QDialog>(Book&, UnitChooser&)> open;
    std::function<QWidget*(QDialog&)> field;  // the widget that holds the focus while typed into
    const char* ok;
    const char* message;
    std::function<std::string(const Book&)> stored;
    // A comma after a leading 0, where 0.75 lies outside the field's range: one that does not.
    std::pair<const char*, const char*> leadingZero = {"0,750", "0.75"};
    // The message where it names the text (the wizard's).
    std::function<std::string(const std::string& typed)> messageOf = {};
};

// Types text with keys into the field, over its whole text, each key to the widget then
// holding the focus (a grid's first key opens its cell editor). Into a field whose key filter
// would refuse a character of it, the text is pasted instead.
void Keys(QWidget* field, const QString& text) {
    field->setFocus(Qt::TabFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(field)) {
        edit->selectAll();
        const bool filtered =
            edit->findChild<NumberKeyFilter*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
        if (filtered && !QRegularExpression(QStringLiteral("^[0-9.,-]*$")).match(text).hasMatch()) {
            QApplication::clipboard()->setText(text);
            QTest::keySequence(edit, QKeySequence::Paste);
            return;
        }
    }
    if (auto* combo = qobject_cast<QComboBox*>(field)) combo->lineEdit()->selectAll();
    for (QChar c : text) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

// The text a field shows; empty for a grid.
QString Shown(QWidget* field) {
    if (auto* edit = qobject_cast<QLineEdit*>(field)) return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(field)) return combo->currentText();
    return {};
}

template <typename D>
std::function<std::unique_ptr<QDialog>(Book&, UnitChooser&)> WithChooser() {
    return [](Book& p, UnitChooser& c) { return std::make_unique<D>(p, c); };
}

template <typename D>
std::function<std::unique_ptr<QDialog>(Book&, UnitChooser&)> Plain() {
    return [](Book& p, UnitChooser&) { return std::make_unique<D>(p); };
}

QWidget* Edit(QDialog& d, const char* name) { return Child<QLineEdit>(d, name); }

// A grid cell made active in the grid's own book; the grid takes the keys.
QWidget* Cell(QDialog& d, Book& grid, int row, int col) {
    grid.SetActiveCell(row, col);
    return Child<GridView>(d, "F1Book1");
}

// Record 1 a fixed support at x = 3, the field typed over that.
QWidget* Support(QDialog& d, const char* field) {
    Keys(Edit(d, "XCoord"), "3");
    Child<QRadioButton>(d, "Support(1)")->click();
    return Edit(d, field);
}

// Record 1 an active load of case LL4 (1, a = 0.5, b = 10 on the 14 ft strip), the field typed
// over that.
QWidget* Load(QDialog& d, const LoadMember& m, std::size_t field) {
    auto* list = Child<QComboBox>(d, "CaseList");
    list->setCurrentIndex(list->findText("LL4"));
    emit list->activated(list->currentIndex());
    auto* active = Child<QCheckBox>(d, "ActiveLoad");
    if (!active->isChecked()) active->click();
    const std::vector<QString> values =
        m.fields.size() == 4                     ? std::vector<QString>{"1", "2", "0.5", "10"}
        : &m == &LoadMember::Of(LoadKind::Point) ? std::vector<QString>{"1", "0", "4"}
                                                 : std::vector<QString>{"1", "0.5", "10"};
    for (std::size_t i = 0; i < m.fields.size(); ++i) Keys(Edit(d, m.fields[i].name), values[i]);
    return Edit(d, m.fields[field].name);
}

// The wizard on the field's page, for the field's type of rururur.
QWidget* WizardPage(QDialog& d, const test::WizardField& w) {
    Child<QRadioButton>(d, QStringLiteral("TypeFnd(%1)").arg(static_cast<int>(w.type)).toLatin1())
        ->click();
    QWidget* field = Edit(d, w.field);
    for (int i = 0; i < 7 && !field->isVisible(); ++i) Child<QPushButton>(d, "NextCmd")->click();
    return field;
}

std::vector<NumberField> Fields() {
    std::vector<NumberField> fields;
    for (int col = 1; col <= 4; ++col) {
        const char* box = SectionForm::kFields[static_cast<std::size_t>(col - 1)];
        fields.push_back({std::string("Sections ") + box, WithChooser<Section>(),
                          [box](QDialog& d) { return Edit(d, box); }, "Command4", kInvalidType,
                          [col](const Book& p) { return StoredAt(p, kSectionsSheet, 1, col); }});
    }
    const std::pair<const char*, int> supports[] = {
        {"XCoord", kSupportX}, {"YDisp", kSupportDisplacement}, {"Rotation", kSupportRotation}};
    for (const auto& [box, col] : supports)
        fields.push_back(
            {std::string("Supports ") + box, WithChooser<Supports>(),
             [box = box](QDialog& d) { return Support(d, box); }, "Command4", kInvalidType,
             [col = col](const Book& p) { return StoredAt(p, kSupportsSheet, 1, col); }});
    for (LoadKind kind : LoadMember::kKinds) {
        const LoadMember& m = LoadMember::Of(kind);
        for (std::size_t i = 0; i < m.fields.size(); ++i)
            fields.push_back(
                {std::string(m.form) + " " + m.fields[i].name,
                 [&m](Book& p, UnitChooser& c) {
                     return std::make_unique<LoadEditorDialog>(m, p, c);
                 },
                 [&m, i](QDialog& d) { return Load(d, m, i); }, "Command4", kInvalidType,
                 [&m, i](const Book& p) { return StoredAt(p, m.sheet, 1, m.fields[i].column); }});
    }
    for (int col = kColumnWidth; col <= kColumnX; ++col)
        fields.push_back(
            {"Columns grid column " + std::to_string(col), Plain<Columns>(),
             [col](QDialog& d) { return Cell(d, static_cast<Columns&>(d).GridBook(), 1, col); },
             "Command3", kInvalidType,
             [col](const Book& p) { return StoredAt(p, kColumnsSheet, 1, col); }});
    // A column at 0.75 ft would stand off the strip's end.
    fields.back().leadingZero = {"05,500", "5.5"};
    fields.push_back({"Intervals Spacing",
                      Plain<Intervals>(),
                      [](QDialog& d) {
                          auto* enable = Child<QCheckBox>(d, "EnableSpacing");
                          if (!enable->isChecked()) enable->click();
                          return Child<QComboBox>(d, "Spacing");
                      },
                      "Command3",
                      kTypeMismatch,
                      [](const Book& p) { return StoredIn(p, IntervalsForm::kSpacingParameter); },
                      {"01,250", "1.25"}});  // a spacing under 1 ft is refused
    fields.push_back({"Intervals grid", Plain<Intervals>(),
                      [](QDialog& d) {
                          Child<QCheckBox>(d, "EnableLocation")->click();
                          return Cell(d, static_cast<Intervals&>(d).GridBook(), 1, kLocationX);
                      },
                      "Command3", kTypeMismatch,
                      [](const Book& p) { return StoredAt(p, kIntervalsSheet, 1, kLocationX); }});
    for (int col : {kRemovedFrom, kRemovedTo})
        fields.push_back(
            {"Soil Springs grid column " + std::to_string(col), WithChooser<Springs>(),
             [col](QDialog& d) {
                 Book& grid = static_cast<Springs&>(d).GridBook();
                 grid.SetCellEntry(1, kRemovedFrom, "0.5");
                 grid.SetCellEntry(1, kRemovedTo, "8");
                 return Cell(d, grid, 1, col);
             },
             "Command3", kInvalidType,
             [col](const Book& p) { return StoredAt(p, kRemovedSpringsSheet, 1, col); }});
    for (const test::WizardField& w : test::WizardFields())
        fields.push_back({std::string("Wizard ") + w.field,
                          [](Book& p, UnitChooser&) {
                              return std::make_unique<Wizard>(p, std::function<bool()>());
                          },
                          [w](QDialog& d) { return WizardPage(d, w); },
                          "FinishCmd",
                          nullptr,
                          [w](const Book& p) { return test::StoredBy(p, w); },
                          {"0,750", "0.75"},
                          [w](const std::string& t) { return test::WizardRefusal(w, t); }});
    for (const MaterialForm::RowSpec& row : MaterialForm::Rows())
        fields.push_back({std::string("Material ") + row.field, WithChooser<Material>(),
                          [&row](QDialog& d) { return Edit(d, row.field); }, "Command1",
                          kTypeMismatch, [&row](const Book& p) { return StoredIn(p, row.cell); }});
    // The layers take the digits 1 to 5 only: no separator reaches that field.
    const std::pair<const char*, const char*> aci[] = {{"MomentRF", "vMomentRF"},
                                                       {"ShearRF", "vShearRF"},
                                                       {"MoRatio", "vMoRatio"},
                                                       {"Cover", "vCover"},
                                                       {"BarSpacing", "vBarSpacing"}};
    for (const auto& [box, cell] : aci) {
        fields.push_back({std::string("ACI ") + box, WithChooser<ACI>(),
                          [box = box](QDialog& d) {
                              // The spacing is typed only where the bars keep it.
                              auto* selection = Child<QComboBox>(d, "Selection");
                              const int keeps =
                                  static_cast<int>(AciForm::BarSelection::VarySizeSameSpacing);
                              selection->setCurrentIndex(keeps);
                              emit selection->activated(keeps);
                              return Edit(d, box);
                          },
                          "Command1", kTypeMismatch,
                          [cell = cell](const Book& p) { return StoredIn(p, cell); }});
        // The ratio is at least 1.
        if (std::string_view(box) == "MoRatio") fields.back().leadingZero = {"01,500", "1.5"};
    }
    // The second combination (DLLL, on), its first two cases.
    for (int k : {1, 2})
        fields.push_back(
            {"Combination editor Factor(" + std::to_string(k - 1) + ")", Plain<LoadCombinations>(),
             [k](QDialog& d) {
                 auto* combo = Child<QComboBox>(d, "Combo1");
                 combo->setCurrentIndex(1);
                 emit combo->activated(1);
                 return Edit(d, QStringLiteral("Factor(%1)").arg(k - 1).toLatin1().constData());
             },
             "Command4", "Valid factors are numbers greater than 0.0",
             [k](const Book& p) {
                 return StoredAt(p, kCombinationsSheet, CombinationFactorRow(k), 2);
             }});
    return fields;
}

class DecimalCommaDialogs : public test::ModelTest {
protected:
    test::ScriptedChooser chooser;
};

}  // namespace

TEST_F(DecimalCommaDialogs, ATextThatIsNoOneNumberIsRefusedAndADecimalCommaIsThePoint) {
    ASSERT_EQ(test::WizardFields().size(), WizardForm::kFields);  // every wizard field walked
    for (const NumberField& f : Fields()) {
        const std::pair<const char*, const char*> read[] = {{"6,5", "6.5"}, f.leadingZero};
        for (const char* refused : {"4,000", "1,200", "-9O", "12abc", "abc"}) {
            const QString typed = QString::fromLatin1(refused);
            SCOPED_TRACE(f.name + " typed " + refused);
            LoadBuiltinBook(project(), kProjectTemplateBook);
            platform.prompter.shown.clear();
            const nlohmann::json before = test::BookContent(project());
            const std::unique_ptr<QDialog> d = f.open(project(), chooser);
            test::Activate(*d);
            QWidget* field = f.field(*d);
            Keys(field, typed);
            if (!Shown(field).isEmpty()) EXPECT_EQ(Shown(field), typed);  // kept as typed
            Child<QPushButton>(*d, f.ok)->click();
            EXPECT_EQ(platform.prompter.shown.size(), 1u);
            if (!platform.prompter.shown.empty())
                EXPECT_EQ(platform.prompter.shown[0].text,
                          f.messageOf ? f.messageOf(refused) : f.message);
            EXPECT_EQ(d->focusWidget(), field);
            EXPECT_TRUE(d->isVisible());
            EXPECT_TRUE(test::BookContent(project()) == before);
        }
        for (const auto& [typed, stored] : read) {
            SCOPED_TRACE(f.name + " typed " + typed);
            LoadBuiltinBook(project(), kProjectTemplateBook);
            platform.prompter.shown.clear();
            const std::unique_ptr<QDialog> d = f.open(project(), chooser);
            test::Activate(*d);
            QWidget* field = f.field(*d);
            Keys(field, QString::fromLatin1(typed));
            if (!Shown(field).isEmpty()) EXPECT_EQ(Shown(field), typed);  // the comma kept
            Child<QPushButton>(*d, f.ok)->click();
            for (const auto& box : platform.prompter.shown) ADD_FAILURE() << box.text;
            EXPECT_EQ(d->result(), QDialog::Accepted);
            EXPECT_EQ(f.stored(project()), stored);
        }
    }
}
