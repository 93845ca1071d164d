/*
 * Edits the rururur's support records one at a time. Each record has an X coordinate, a pinned or
 * fixed type, a vertical displacement and a rotation; each number has a unit caption button and an
 * arrow. Everything lives in state_, a SupportsForm::State loaded from the project. Each typed
 * number and each type click is written into the current record at once and flagged with
 * RecordWritten. ShowRecord fills the widgets with their signals blocked. The chosen type enables
 * or disables the rotation row through SupportsForm::RotationEnabled. Unit changes convert through
 * SupportsForm::ChangeUnit and redisplay the record. OK validates, stores into the project and
 * accepts.
 */
#include "input/geometry/ui/Supports.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "analysis/GeometryFunc.h"
#include "workbook/Container.h"
#include "workbook/common/HelpContext.h"
#include "workbook/common/ProgramState.h"
#include "workbook/ui/FormRoutines.h"
#include "workbook/ui/UnitWidgets.h"

namespace fundara::ui {

namespace {

using namespace project;
using Type = SupportsForm::Type;

}  // namespace

// ShowUnits reads the caption buttons that Build creates, so it must follow Build. The X
// coordinate box takes the focus last.
Supports::Supports(Book& project, UnitChooser& chooser, QWidget* parent)
    : RecordEditorDialog(parent, QStringLiteral("Selects another record."), help::Supports),
      project_(project),
      chooser_(chooser),
      state_(SupportsForm::Load(project)) {
    Build();
    LayOut();
    Connect();
    ShowUnits();
    Start();
    XCoord->setFocus();
}

// Cancel leaves the project as it was. An OK that stored is committed as one edit and then
// followed by CheckLocations.
void Supports::Display(QWidget* parent) {
    QtUnitChooser chooser;
    Supports dialog(RurururDataBook(), chooser, parent);
    if (dialog.exec() != QDialog::Accepted) return;
    CommitProjectEdit();
    CheckLocations();
}

void Supports::Build() {
    setObjectName("Supports");
    setWindowTitle(QStringLiteral("Supports"));
    Frame1 = new QGroupBox(QStringLiteral("Support Properties"), this);
    Frame1->setObjectName("Frame1");
    // Makes a line edit inside the frame that selects all of its text when it gains focus.
    auto box = [this](const char* name) {
        auto* b = new QLineEdit(Frame1);
        b->setObjectName(name);
        SelectAllOnFocus(b);
        return b;
    };
    XCoord = box("XCoord");
    Support[0] = new QRadioButton(QStringLiteral("Pinned"), Frame1);
    Support[1] = new QRadioButton(QStringLiteral("Fixed"), Frame1);
    // Auto-exclusion is off, so TypeClicked has to keep the pair consistent by setting both
    // buttons itself.
    for (std::size_t i = 0; i < Support.size(); ++i) {
        Support[i]->setObjectName(QStringLiteral("Support(%1)").arg(i));
        Support[i]->setAutoExclusive(false);  // a record may show no type at all
    }
    YDisp = box("YDisp");
    Rotation = box("Rotation");
    // Each caption is bound to its box so that its mnemonic focuses the box.
    Label1 = Caption(Frame1, QStringLiteral("&X-Coordinate :"), XCoord, "Label1");
    Label2 = Caption(Frame1, QStringLiteral("&Vertical Displacement [Y]"), YDisp, "Label2");
    Label3 = Caption(Frame1, QStringLiteral("&Rotational Direction [Z] :"), Rotation, "Label3");
    // Each unit row has a caption button showing the unit (CmdUnit2) and an arrow (CmdUnit1).
    // Neither takes focus, and autoDefault is off on the caption so it never becomes the dialog's
    // default button.
    for (std::size_t i = 0; i < CmdUnit2.size(); ++i) {
        CmdUnit2[i] = new QPushButton(Frame1);
        CmdUnit2[i]->setObjectName(QStringLiteral("CmdUnit2(%1)").arg(i));
        CmdUnit2[i]->setFocusPolicy(Qt::NoFocus);
        CmdUnit2[i]->setAutoDefault(false);
        CmdUnit2[i]->setMinimumWidth(48);
        CmdUnit1[i] = new QToolButton(Frame1);
        CmdUnit1[i]->setObjectName(QStringLiteral("CmdUnit1(%1)").arg(i));
        CmdUnit1[i]->setArrowType(Qt::DownArrow);
        CmdUnit1[i]->setFocusPolicy(Qt::NoFocus);
    }
}

// Rows 0, 2 and 3 are unit rows. Row 1 holds the two radios, spanning columns 1 to 3.
void Supports::LayOut() {
    auto* grid = new QGridLayout(Frame1);
    AddUnitRow(grid, 0, Label1, XCoord, CmdUnit2[0], CmdUnit1[0]);
    auto* types = new QHBoxLayout;
    types->addWidget(Support[0]);
    types->addWidget(Support[1]);
    types->addStretch(1);
    grid->addLayout(types, 1, 1, 1, 3);
    AddUnitRow(grid, 2, Label2, YDisp, CmdUnit2[1], CmdUnit1[1]);
    AddUnitRow(grid, 3, Label3, Rotation, CmdUnit2[2], CmdUnit1[2]);
    grid->setColumnStretch(1, 1);
    FieldsArea()->addWidget(Frame1);
    FieldsArea()->addStretch(1);
    // The tab order skips the unit buttons, which take no focus anyway.
    QWidget* order[] = {XCoord, Support[0], Support[1], YDisp, Rotation};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

// The user's actions only: showing a record writes nothing.
void Supports::Connect() {
    // Maps each box to the record column its text is written into.
    const std::pair<QLineEdit*, int> fields[] = {
        {XCoord, kSupportX}, {YDisp, kSupportDisplacement}, {Rotation, kSupportRotation}};
    for (auto [field, col] : fields)
        connect(field, &QLineEdit::textEdited, this, [this, col = col](const QString& text) {
            SupportsForm::WriteNumber(state_, Records().Position(), col, S(text));
            RecordWritten();
        });
    // clicked comes only from a user's click, not from setChecked, so ShowRecord's checks never
    // reach TypeClicked.
    connect(Support[0], &QRadioButton::clicked, this, [this] { TypeClicked(Type::Pinned); });
    connect(Support[1], &QRadioButton::clicked, this, [this] { TypeClicked(Type::Fixed); });
    // A row's caption button and its arrow both call ChangeUnit with the same index.
    for (int i = 0; i < 3; ++i) {
        const auto index = static_cast<std::size_t>(i);
        connect(CmdUnit1[index], &QToolButton::clicked, this, [this, i] { ChangeUnit(i); });
        connect(CmdUnit2[index], &QPushButton::clicked, this, [this, i] { ChangeUnit(i); });
    }
}

void Supports::ShowRecord(int n) {
    // All five widgets are blocked, so filling them emits no edits. When TypeOf gives None, both
    // radios are left unchecked.
    const QSignalBlocker b1(XCoord), b2(YDisp), b3(Rotation), b4(Support[0]), b5(Support[1]);
    const RecordBuffer& r = Records();
    XCoord->setText(Q(r.Text(n, kSupportX)));
    YDisp->setText(Q(r.Text(n, kSupportDisplacement)));
    Rotation->setText(Q(r.Text(n, kSupportRotation)));
    const Type type = SupportsForm::TypeOf(state_, n);
    Support[0]->setChecked(type == Type::Pinned);
    Support[1]->setChecked(type == Type::Fixed);
    // A record without a type leaves the rotation's controls as they were.
    if (type != Type::None) EnableRotation(SupportsForm::RotationEnabled(type));
}

// With auto-exclusion off, clicking the checked radio would uncheck it. Setting both states here
// keeps the clicked type checked and the other one clear.
void Supports::TypeClicked(Type type) {
    {
        const QSignalBlocker b0(Support[0]), b1(Support[1]);
        Support[0]->setChecked(type == Type::Pinned);
        Support[1]->setChecked(type == Type::Fixed);
    }
    EnableRotation(SupportsForm::RotationEnabled(type));
    SupportsForm::WriteType(state_, Records().Position(), type);
    RecordWritten();
}

// The rotation's caption, box, unit caption and arrow are enabled or disabled together.
void Supports::EnableRotation(bool enabled) {
    for (QWidget* w : {static_cast<QWidget*>(Label3), static_cast<QWidget*>(Rotation),
                       static_cast<QWidget*>(CmdUnit2[2]), static_cast<QWidget*>(CmdUnit1[2])})
        w->setEnabled(enabled);
}

// Only the caption buttons show the units; the arrows carry no text.
void Supports::ShowUnits() {
    CmdUnit2[0]->setText(Q(state_.LocationUnit));
    CmdUnit2[1]->setText(Q(state_.DisplacementUnit));
    CmdUnit2[2]->setText(Q(state_.RotationUnit));
}

// Here the current unit is read from the caption button's text. A failing conversion shows an
// error instead of throwing. The focus then returns to the row's box; for example, i = 1 focuses
// YDisp.
void Supports::ChangeUnit(int i) {
    const auto index = static_cast<std::size_t>(i);
    WidgetUnitButton button(CmdUnit2[index]);
    std::string unit = button.Caption();
    const std::string chosen = chooser_.SelectUnits(unit, button);
    WriteOrShowError([&] {
        SupportsForm::ChangeUnit(state_, static_cast<SupportsForm::UnitGroup>(i), chosen,
                                 UpdateTicked());
    });
    ShowUnits();
    DisplayRecord(Records().Position());
    QLineEdit* fields[] = {XCoord, YDisp, Rotation};
    SafeSetFocus(fields[index]);
}

void Supports::Ok() {
    // Validation faults and a failed store both keep the dialog open; accept runs only after a
    // successful Store.
    if (const FormCheck fault = SupportsForm::Validate(state_))
        return ShowFault(this, *fault, ShowValidatedRecords());
    if (!WriteOrShowError([&] { SupportsForm::Store(project_, state_); })) return;
    accept();
}

}  // namespace fundara::ui
