/*
 * Edits the rururur's section records one at a time in a record dialog. There are four boxes
 * (start width, end width, thickness, length), each with an arrow that picks its unit, plus a plan
 * view button. All edits go into state_, a SectionForm::State loaded from the project. Typing
 * writes straight into the current record through SectionForm::Write. Boxes are refilled from
 * SectionForm::BoxText, which is told whether the box has focus. Unit changes pass through the
 * chooser and SectionForm::ChangeUnit before the record is redrawn. OK validates state_ and stores
 * it into the project; until then the project is untouched.
 */
#include "input/geometry/ui/Section.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "analysis/GeometryFunc.h"
#include "workbook/Container.h"
#include "workbook/PlanViewPreview.h"
#include "workbook/common/HelpContext.h"
#include "workbook/common/ProgramState.h"
#include "workbook/ui/FormRoutines.h"
#include "workbook/ui/UnitWidgets.h"

namespace fundara::ui {

namespace {

using namespace project;

// The box each arrow's unit change leaves the focus in.
constexpr std::array<int, 4> kUnitBox = {kSectionStartWidth, kSectionEndWidth, kSectionThickness,
                                         kSectionLength};

}  // namespace

// state_ is loaded in the initializer list, before Build runs. ShowUnits needs the arrows that
// Build creates, so the calls must stay in this order. The start width box takes the focus last,
// once the dialog is filled.
Section::Section(Book& project, UnitChooser& chooser, QWidget* parent)
    : RecordEditorDialog(parent, QStringLiteral("Selects a record."), help::Section),
      project_(project),
      chooser_(chooser),
      state_(SectionForm::Load(project)) {
    Build();
    LayOut();
    Connect();
    ShowUnits();
    Start();
    Width2->setFocus();
}

// A fresh QtUnitChooser serves the arrow menus. Cancel leaves the project as it was. After OK,
// which has already stored state_, the store is committed as one project edit and then
// CheckLocations runs.
void Section::Display(QWidget* parent) {
    QtUnitChooser chooser;
    Section dialog(RurururDataBook(), chooser, parent);
    if (dialog.exec() != QDialog::Accepted) return;
    CommitProjectEdit();
    CheckLocations();
}

// Each box and its arrow are made at the same index, so boxes_[i], CmdUnit1[i] and
// SectionForm::kFields[i] all mean the same value. The arrows take no focus, so clicking one does
// not take the focus from the box being typed in.
void Section::Build() {
    setObjectName("Section");
    setWindowTitle(QStringLiteral("Sections Properties"));
    Frame1 = new QGroupBox(QStringLiteral("Section Properties"), this);
    Frame1->setObjectName("Frame1");
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        boxes_[i] = new QLineEdit(Frame1);
        boxes_[i]->setObjectName(SectionForm::kFields[i]);
        SelectAllOnFocus(boxes_[i]);
        CmdUnit1[i] = new QToolButton(Frame1);
        CmdUnit1[i]->setObjectName(QStringLiteral("CmdUnit1(%1)").arg(i));
        CmdUnit1[i]->setArrowType(Qt::DownArrow);
        CmdUnit1[i]->setFocusPolicy(Qt::NoFocus);
    }
    // These are named aliases for the same four boxes in boxes_; index 0 is the start width.
    Width2 = boxes_[0];
    Width3 = boxes_[1];
    Thickness = boxes_[2];
    Length = boxes_[3];
    cmdPlanView = new QPushButton(QStringLiteral("&Plan View..."), this);
    cmdPlanView->setObjectName("cmdPlanView");
    cmdPlanView->setAutoDefault(false);
    // The button is enabled only when a preview is available; PlanView checks again before calling
    // it.
    cmdPlanView->setEnabled(static_cast<bool>(planViewPreview()));
    Panel3();
}

// Each grid row holds a caption bound to its box for the mnemonic, then the box, then the arrow.
// Only the box column stretches.
void Section::LayOut() {
    auto* grid = new QGridLayout(Frame1);
    const char* captions[] = {"&Start Width :", "&End Width :", "Thic&kness :", "&Length :"};
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const int row = static_cast<int>(i);
        grid->addWidget(Caption(Frame1, QString::fromLatin1(captions[i]), boxes_[i],
                                QStringLiteral("Label%1").arg(i + 1).toLatin1().constData()),
                        row, 0);
        grid->addWidget(boxes_[i], row, 1);
        grid->addWidget(CmdUnit1[i], row, 2);
    }
    grid->setColumnStretch(1, 1);
    FieldsArea()->addWidget(Frame1);
    FieldsArea()->addStretch(1);
    ButtonColumn()->addSpacing(8);
    ButtonColumn()->addWidget(cmdPlanView);
    // Tab moves through the boxes in index order, 0 to 3.
    for (std::size_t i = 1; i < boxes_.size(); ++i) setTabOrder(boxes_[i - 1], boxes_[i]);
}

// The user's actions only: showing a record writes nothing.
void Section::Connect() {
    // col is 1-based to match Box(col) and the form's columns. i = col - 1 indexes the arrow
    // array.
    for (int col = 1; col <= 4; ++col) {
        connect(Box(col), &QLineEdit::textEdited, this,
                [this, col](const QString& text) { Edited(col, text); });
        const int i = col - 1;
        connect(CmdUnit1[static_cast<std::size_t>(i)], &QToolButton::clicked, this,
                [this, i] { ChangeUnit(i); });
    }
    connect(cmdPlanView, &QPushButton::clicked, this, &Section::PlanView);
}

// Redraws one box for the current record. The blocker keeps the box's signals quiet while setText
// runs.
void Section::ShowBox(int col, bool focused) {
    QLineEdit* box = Box(col);
    const QSignalBlocker block(box);
    box->setText(Q(SectionForm::BoxText(state_, Records().Position(), col, focused)));
}

// n is not used: the position comes from Records(). Each box keeps its present focus form, so a
// box being typed in stays in its editing form.
void Section::ShowRecord(int /*n*/) {
    for (int col = 1; col <= 4; ++col) ShowBox(col, Box(col)->hasFocus());
    Panel3()->setText(Q(SectionForm::LengthPanel(state_, false)));
}

void Section::ShowUnits() {
    CmdUnit1[0]->setProperty("tag", Q(state_.WidthUnit));
    CmdUnit1[1]->setProperty("tag", Q(state_.WidthUnit));
    CmdUnit1[2]->setProperty("tag", Q(state_.ThicknessUnit));
    CmdUnit1[3]->setProperty("tag", Q(state_.LengthUnit));
}

// The typed box itself is not redrawn, so the user's text and cursor stay put. The other three are
// refilled from the state after the write. Panel 3 is asked for its edited form (true).
void Section::Edited(int col, const QString& text) {
    SectionForm::Write(state_, Records().Position(), col, S(text));
    RecordWritten();
    for (int c = 1; c <= 4; ++c)
        if (c != col) ShowBox(c, false);
    Panel3()->setText(Q(SectionForm::LengthPanel(state_, true)));
}

// The current unit comes from the arrow's "tag" property, which ShowUnits sets. A failing
// conversion shows an error instead of throwing out of the slot. For example, the thickness arrow
// (i = 2) leaves the focus in Box(kUnitBox[2]), which is Box(kSectionThickness).
void Section::ChangeUnit(int i) {
    const auto index = static_cast<std::size_t>(i);
    WidgetUnitButton button(CmdUnit1[index]);
    std::string unit = button.Tag();
    const std::string chosen = chooser_.SelectUnits(unit, button);
    WriteOrShowError([&] {
        SectionForm::ChangeUnit(state_, static_cast<SectionForm::UnitGroup>(i), chosen,
                                UpdateTicked());
    });
    ShowUnits();
    DisplayRecord(Records().Position());
    QLineEdit* box = Box(kUnitBox[index]);
    SafeSetFocus(box);
    // The box is redrawn in its focused form after the focus moves, then selected whole, so new
    // typing replaces the value.
    ShowBox(kUnitBox[index], true);
    box->selectAll();
}

void Section::PlanView() {
    // The section grid is previewed against the project's columns sheet. Nothing happens when no
    // preview is available.
    if (const PlanViewPreview& preview = planViewPreview())
        preview({Records().Grid(), kSectionsSheet}, {project_, kColumnsSheet});
}

// A validation fault keeps the dialog open. So does a failed store; accept runs only after Store
// succeeds.
void Section::Ok() {
    if (const FormCheck fault = SectionForm::Validate(state_))
        return ShowFault(this, *fault, ShowValidatedRecords());
    if (!WriteOrShowError([&] { SectionForm::Store(project_, state_); })) return;
    accept();
}

// A focus change on any of the four boxes redraws it in the matching form. The event is never
// consumed here: it always goes on to the base filter.
bool Section::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        for (int col = 1; col <= 4; ++col) {
            if (watched != Box(col)) continue;
            const bool in = event->type() == QEvent::FocusIn;
            // A context menu of the box is no leaving: its paste goes into the typed text.
            if (!in && static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason) break;
            ShowBox(col, in);
        }
    return RecordEditorDialog::eventFilter(watched, event);
}

}  // namespace fundara::ui
