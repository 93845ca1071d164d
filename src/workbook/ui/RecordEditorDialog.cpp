/*
 * Builds the common frame of the record editors and moves through the records of the buffer a
 * member supplies through Records(). The scroll bar, Insert, Append, Delete and Edit List all end
 * in DisplayRecord, which sets the buffer's position, updates the scroll bar without re-entering
 * itself, calls the member's ShowRecord and refreshes Delete and the caption. The list editor is
 * kept in one function-local static, so SetListEditor affects every dialog until it is reset.
 * Start must run after the member has added its fields, because it hooks the hint filter only onto
 * the children that exist at that moment.
 */
#include "workbook/ui/RecordEditorDialog.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QVBoxLayout>
#include <utility>

#include "workbook/RecordBuffer.h"
#include "workbook/common/HelpContext.h"
#include "workbook/common/Platform.h"
#include "workbook/ui/DesignerFrm.h"
#include "workbook/ui/FormRoutines.h"

namespace fundara::ui {

namespace {

// The function-local static is created on first use; while it holds an empty std::function,
// RunListEditor falls back to DesignerFrm::Display.
RecordEditorDialog::ListEditor& InstalledListEditor() {
    static RecordEditorDialog::ListEditor editor;
    return editor;
}

}  // namespace

void RecordEditorDialog::SetListEditor(ListEditor editor) {
    InstalledListEditor() = std::move(editor);
}

void RecordEditorDialog::RunListEditor(Book& grid, int* count, int* current, QWidget* parent) {
    if (InstalledListEditor())
        InstalledListEditor()(grid, count, current, parent);
    else
        DesignerFrm::Display(grid, count, current, parent);
}

RecordEditorDialog::RecordEditorDialog(QWidget* parent, QString scrollHint, int helpContext,
                                       const QString& listCaption)
    : QDialog(parent), scrollHint_(std::move(scrollHint)), helpContext_(helpContext) {
    // Build creates every button, so it must run before ListCmd is touched; Build gives ListCmd an
    // empty caption, which is why the caption is set afterwards.
    Build();
    ListCmd->setText(listCaption);
}

void RecordEditorDialog::Build() {
    setModal(true);
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        // Auto-default is off on each button, so Enter in a field presses only Command4, the one
        // default button, and not whichever button last had focus.
        b->setAutoDefault(false);
        return b;
    };
    Command4 = button("Command4", QStringLiteral("OK"));
    Command4->setDefault(true);
    Command5 = button("Command5", QStringLiteral("Cancel"));
    InsertCmd = button("InsertCmd", QStringLiteral("&Insert"));
    Append = button("Append", QStringLiteral("A&ppend"));
    DeleteCmd = button("DeleteCmd", QStringLiteral("&Delete"));
    ListCmd = button("ListCmd", QString());
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName("HScroll1");
    // A range of 1 to 1 holds only until Start shows record 1, when SyncScroll sets the buffer's
    // range.
    HScroll1->setRange(1, 1);
    HScroll1->setPageStep(1);
    Update = new QCheckBox(QStringLiteral("Automatically Convert Units "), this);
    Update->setObjectName("Update");
    Update->setChecked(true);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    panel1_ = new QLabel(QStringLiteral("Ready"), StatusBar1);
    panel1_->setObjectName("Panel1");
    panel2_ = new QLabel(StatusBar1);
    panel2_->setObjectName("Panel2");
    panel2_->setMinimumWidth(120);
    StatusBar1->addWidget(panel1_, 1);
    StatusBar1->addWidget(panel2_);

    fieldsArea_ = new QVBoxLayout;
    buttonColumn_ = new QVBoxLayout;
    for (QPushButton* b : {Command4, Command5, InsertCmd, Append, DeleteCmd, ListCmd})
        buttonColumn_->addWidget(b);
    auto* top = new QHBoxLayout;
    top->addLayout(fieldsArea_, 1);
    auto* right = new QVBoxLayout;
    right->addLayout(buttonColumn_);
    right->addStretch(1);
    top->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(HScroll1);
    layout->addWidget(Update);
    layout->addWidget(StatusBar1);

    connect(Command4, &QPushButton::clicked, this, [this] { Ok(); });
    connect(Command5, &QPushButton::clicked, this, &QDialog::reject);
    connect(InsertCmd, &QPushButton::clicked, this, &RecordEditorDialog::InsertRecord);
    connect(Append, &QPushButton::clicked, this, &RecordEditorDialog::AppendRecord);
    connect(DeleteCmd, &QPushButton::clicked, this, &RecordEditorDialog::DeleteRecord);
    connect(ListCmd, &QPushButton::clicked, this, &RecordEditorDialog::EditList);
    // valueChanged leads to DisplayRecord, which sets the value again in SyncScroll; the blocker
    // there keeps that second setting from emitting again.
    connect(HScroll1, &QScrollBar::valueChanged, this, [this](int n) { DisplayRecord(n); });
}

QLabel* RecordEditorDialog::Panel3() {
    // Panel3 is created on first request and added after Panel2, so only members that ask for it
    // show a third panel.
    if (!panel3_) {
        panel3_ = new QLabel(StatusBar1);
        panel3_->setObjectName("Panel3");
        panel3_->setMinimumWidth(120);
        StatusBar1->addWidget(panel3_);
    }
    return panel3_;
}

void RecordEditorDialog::Start() {
    installEventFilter(this);
    // Widgets added after this call get no hint. The dialog filters its own events too, and its
    // object name matches no hint, so hovering its empty area shows "Ready".
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    DisplayRecord(1);
}

bool RecordEditorDialog::UpdateTicked() const { return Update->isChecked(); }

void RecordEditorDialog::SyncScroll() {
    const RecordBuffer& r = Records();
    // Without the blocker, setRange or setValue could emit valueChanged and call DisplayRecord
    // again. For example, shrinking 1..5 to 1..3 while the value is 5 clamps the value to 3
    // silently.
    const QSignalBlocker block(HScroll1);
    HScroll1->setRange(1, r.Max());
    HScroll1->setValue(r.Position());
}

void RecordEditorDialog::DisplayRecord(int n) {
    RecordBuffer& r = Records();
    // The record shown is read back from r.Position() rather than taken from n, so the scroll bar
    // and the fields follow whatever position the buffer settles on.
    r.SetPosition(n);
    SyncScroll();
    ShowRecord(r.Position());
    DeleteCmd->setEnabled(r.CanDelete());
    panel2_->setText(Q(r.RecordCaption(r.Position())));
}

// ShowRecord is not called here: only the range, Delete and the caption are refreshed, and the
// fields keep what the user typed.
void RecordEditorDialog::RecordWritten() {
    const RecordBuffer& r = Records();
    SyncScroll();
    DeleteCmd->setEnabled(r.CanDelete());
    panel2_->setText(Q(r.RecordCaption(r.Position())));
}

void RecordEditorDialog::InsertRecord() {
    Records().Insert();
    DisplayRecord(Records().Position());
}

void RecordEditorDialog::AppendRecord() {
    Records().Append();
    DisplayRecord(Records().Max());
}

void RecordEditorDialog::DeleteRecord() {
    Records().Delete();
    DisplayRecord(Records().Position());
}

void RecordEditorDialog::EditList() {
    RecordBuffer& r = Records();
    // Max() - 1 leaves out the last scroll position, the blank new record; HandBack takes the
    // edited count and row, and the display then follows the buffer.
    int count = r.Max() - 1;
    int current = r.Position();
    RunListEditor(r.Grid(), &count, &current, this);
    r.HandBack(count, current);
    DisplayRecord(r.Position());
}

std::function<void(int record)> RecordEditorDialog::ShowValidatedRecords() {
    // The scroll bar and the record shown follow the records Validate kept.
    DisplayRecord(Records().Position());
    // The callback captures this, so it must not run after the dialog is destroyed.
    return [this](int record) { DisplayRecord(record); };
}

QString RecordEditorDialog::Hint(const QString& name) const {
    if (name == QLatin1String("Append")) return QStringLiteral("Adds a new record.");
    if (name == QLatin1String("DeleteCmd")) return QStringLiteral("Deletes a record.");
    if (name == QLatin1String("InsertCmd"))
        return QStringLiteral("Inserts a new record at current position.");
    if (name == QLatin1String("CaseList"))
        return QStringLiteral("Selects a load case for current record.");
    if (name == QLatin1String("ListCmd"))
        return QStringLiteral("Displays/Edits list of all records.");
    // Only the scroll bar's hint differs between members; any other name, including a member's own
    // fields, falls back to "Ready".
    if (name == QLatin1String("HScroll1")) return scrollHint_;
    return QStringLiteral("Ready");
}

bool RecordEditorDialog::eventFilter(QObject* watched, QEvent* event) {
    // Only Enter events change the text, so a hint stays until the mouse enters another watched
    // widget. The event is never consumed.
    if (event->type() == QEvent::Enter) panel1_->setText(Hint(watched->objectName()));
    return QDialog::eventFilter(watched, event);
}

void RecordEditorDialog::keyPressEvent(QKeyEvent* event) {
    // F1 is handled before QDialog sees the key; every other key, Escape included, keeps QDialog's
    // handling.
    if (event->key() == Qt::Key_F1) {
        ShowHelp(helpContext_);
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace fundara::ui
