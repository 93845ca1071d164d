/*
 * Edits the records of one load kind, building its widgets from the LoadMember's field and unit
 * description. It works on state_, a copy loaded from the book with its record buffer. The
 * RecordEditorDialog base moves between records and calls ShowRecord, which fills the widgets with
 * signals blocked. Each user edit writes into the current record through LoadEditorForm and then
 * calls RecordWritten. Unit buttons change a field's unit through the chooser and redisplay the
 * record. Ok validates against the rururur's length and stores; Display keeps the view and marks
 * the project edited only after OK.
 */
#include "input/loads/ui/LoadEditorDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "analysis/GeometryFunc.h"
#include "input/loads/ui/LoadPicture.h"
#include "workbook/Container.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/ProgramState.h"
#include "workbook/ui/FormRoutines.h"
#include "workbook/ui/UnitWidgets.h"

namespace fundara::ui {

LoadEditorDialog::LoadEditorDialog(const LoadMember& member, Book& project, UnitChooser& chooser,
                                   QWidget* parent)
    : RecordEditorDialog(parent, Q(member.scrollHint), member.helpContext, Q(member.listCaption)),
      member_(member),
      project_(project),
      chooser_(chooser),
      state_(LoadEditorForm::Load(member, project)) {
    // Widgets are built and connected, and unit captions set, before Start, so the first record
    // shown finds every field in place.
    Build();
    LayOut();
    Connect();
    ShowUnits();
    Start();
    CaseList->setFocus();
}

void LoadEditorDialog::Display(LoadKind kind, QWidget* parent) {
    KeepView view(RurururDataBook());  // what the checks select goes back unless OK stores
    QtUnitChooser chooser;
    // The same book serves as the view being kept and as the project edited.
    LoadEditorDialog dialog(LoadMember::Of(kind), RurururDataBook(), chooser, parent);
    if (dialog.exec() != QDialog::Accepted) return;
    view.Keep();
    CommitProjectEdit();
}

void LoadEditorDialog::Build() {
    setObjectName(member_.form);
    setWindowTitle(Q(member_.caption));
    Picture1 = new LoadPicture(member_.kind, this);
    Frame1 = new QGroupBox(Q(member_.frameCaption), this);
    Frame1->setObjectName("Frame1");
    // A list to pick from: the box shows any name, also one not in the list, and takes no
    // typing.
    CaseList = new QComboBox(Frame1);
    CaseList->setObjectName("CaseList");
    CaseList->setEditable(true);
    CaseList->setInsertPolicy(QComboBox::NoInsert);
    CaseList->setCompleter(nullptr);
    CaseList->lineEdit()->setReadOnly(true);
    for (const std::string& name : state_.cases) CaseList->addItem(Q(name));
    Label1 = Caption(Frame1, QStringLiteral("Load &Case :"), CaseList, "Label1");
    ActiveLoad = new QCheckBox(Q(member_.activeCaption), Frame1);
    ActiveLoad->setObjectName("ActiveLoad");
    // One row per member field; fields_, labels_, CmdUnit2 and CmdUnit1 share the index i.
    for (std::size_t i = 0; i < member_.fields.size(); ++i) {
        const LoadField& f = member_.fields[i];
        auto* box = new QLineEdit(Frame1);
        box->setObjectName(f.name);
        SelectAllOnFocus(box);
        fields_.push_back(box);
        labels_.push_back(Caption(Frame1, Q(f.label), box));
        auto* unit = new QPushButton(Frame1);
        unit->setObjectName(QStringLiteral("CmdUnit2(%1)").arg(i));
        // Unit buttons take no focus, so Tab moves only among the list, the flag and the fields.
        // With autoDefault off, Enter never presses a unit button.
        unit->setFocusPolicy(Qt::NoFocus);
        unit->setAutoDefault(false);
        unit->setMinimumWidth(64);
        CmdUnit2.push_back(unit);
        auto* arrow = new QToolButton(Frame1);
        arrow->setObjectName(QStringLiteral("CmdUnit1(%1)").arg(i));
        arrow->setArrowType(Qt::DownArrow);
        arrow->setFocusPolicy(Qt::NoFocus);
        CmdUnit1.push_back(arrow);
    }
}

void LoadEditorDialog::LayOut() {
    auto* grid = new QGridLayout(Frame1);
    // The case list and the flag fill rows 0 and 1, so field i sits on grid row i + 2.
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(CaseList, 0, 1, 1, 3);
    grid->addWidget(ActiveLoad, 1, 1, 1, 3);
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        AddUnitRow(grid, static_cast<int>(i) + 2, labels_[i], fields_[i], CmdUnit2[i], CmdUnit1[i]);
    }
    grid->setColumnStretch(1, 1);
    FieldsArea()->addWidget(Picture1);
    FieldsArea()->addWidget(Frame1);
    FieldsArea()->addStretch(1);
    // Tab runs from the case list to the flag, then through the fields in the member's order.
    std::vector<QWidget*> order = {CaseList, ActiveLoad};
    order.insert(order.end(), fields_.begin(), fields_.end());
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

// The user's actions only: showing a record, and keys that change nothing, write nothing.
void LoadEditorDialog::Connect() {
    // activated comes only from a pick in the list; the item's text becomes the current record's
    // load case.
    connect(CaseList, &QComboBox::activated, this, [this](int index) {
        LoadEditorForm::SetLoadCase(state_, Records().Position(),
                                    CaseList->itemText(index).toStdString());
        RecordWritten();
    });
    connect(ActiveLoad, &QCheckBox::clicked, this, [this](bool checked) {
        LoadEditorForm::SetEnabled(state_, Records().Position(), checked);
        RecordWritten();
    });
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const int field = static_cast<int>(i);
        // textEdited fires only for typing, so ShowRecord's setText writes nothing back into
        // state_.
        connect(fields_[i], &QLineEdit::textEdited, this, [this, field](const QString& text) {
            LoadEditorForm::SetField(state_, Records().Position(), field, text.toStdString());
            RecordWritten();
        });
        // The arrow and the caption button open the same unit choice for field i.
        connect(CmdUnit1[i], &QToolButton::clicked, this, [this, field] { ChangeUnit(field); });
        connect(CmdUnit2[i], &QPushButton::clicked, this, [this, field] { ChangeUnit(field); });
    }
    CaseList->installEventFilter(this);
}

bool LoadEditorDialog::eventFilter(QObject* watched, QEvent* event) {
    // The wheel over the closed list would pick another case; so would a key (the arrows,
    // a letter): a case is only picked from the list. Keys that leave the field or the dialog
    // still go.
    if (watched == CaseList && event->type() == QEvent::Wheel) return true;
    // Only Tab, Backtab, Escape, Return, Enter and F1 pass on; every other key pressed on the list
    // is swallowed.
    if (watched == CaseList && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_F1: break;
        default: return true;
        }
    }
    return RecordEditorDialog::eventFilter(watched, event);
}

void LoadEditorDialog::ShowRecord(int n) {
    const QSignalBlocker blockList(CaseList), blockActive(ActiveLoad);
    const QString name = Q(LoadEditorForm::CaseText(state_, n));
    // A name missing from the list gives findText -1, which clears the current item; setEditText
    // then still shows the name.
    CaseList->setCurrentIndex(CaseList->findText(name));
    CaseList->setEditText(name);
    ActiveLoad->setChecked(LoadEditorForm::Active(state_, n));
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const QSignalBlocker block(fields_[i]);
        fields_[i]->setText(Q(LoadEditorForm::FieldText(state_, n, static_cast<int>(i))));
    }
}

void LoadEditorDialog::ShowUnits() {
    for (std::size_t i = 0; i < CmdUnit2.size(); ++i)
        CmdUnit2[i]->setText(Q(LoadEditorForm::UnitOf(state_, static_cast<int>(i))));
}

void LoadEditorDialog::ChangeUnit(int i) {
    const auto index = static_cast<std::size_t>(i);
    const LoadField& f = member_.fields[index];
    // pair holds when the field's unit group covers more than one field; that field then takes
    // focus before the menu opens.
    const bool pair = member_.units[static_cast<std::size_t>(f.unitGroup)].fields.size() > 1;
    if (pair) SafeSetFocus(fields_[index]);
    WidgetUnitButton button(CmdUnit2[index]);
    std::string unit = button.Caption();
    const std::string chosen = chooser_.SelectUnits(unit, button);
    // The form applies the chosen unit to field i, with UpdateTicked() passed through.
    LoadEditorForm::ChangeUnit(state_, i, chosen, UpdateTicked());
    ShowUnits();
    // Captions and the current record are redrawn so the fields show what the form now holds.
    DisplayRecord(Records().Position());
    if (member_.focusAfterUnit) SafeSetFocus(fields_[index]);
}

void LoadEditorDialog::Ok() {
    const double length = GetRurururLength(project_);
    // A fault is shown with ShowValidatedRecords() as its follow-up; nothing is stored.
    if (const FormCheck fault = LoadEditorForm::Validate(state_, project_, length))
        return ShowFault(this, *fault, ShowValidatedRecords());
    // A failed store leaves the dialog open; accept comes only after success.
    if (!WriteOrShowError([&] { LoadEditorForm::Store(project_, state_); })) return;
    accept();
}

}  // namespace fundara::ui
