/*
 * Edits five material values, each with a text field, a unit button showing its unit and an arrow
 * button; both buttons of a row open the unit chooser for that row. The subgrade row sits in the
 * Soil frame and the other four in the Concrete frame. Show puts a loaded State on the widgets,
 * Read builds a fresh State from them, and Ok validates and stores that snapshot before accepting.
 * Changing a unit converts the field's text only when Update is checked.
 */
#include "input/geometry/ui/Material.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include "workbook/Container.h"
#include "workbook/common/HelpContext.h"
#include "workbook/common/ProgramState.h"
#include "workbook/ui/FormRoutines.h"
#include "workbook/ui/UnitWidgets.h"
#include "workbook/units/UnitButtons.h"

namespace fundara::ui {

namespace {

// The captions of the rows, as the dialog has always shown them.
constexpr std::array<const char*, MaterialForm::kRows> kCaptions = {
    "&Density                       :", "&Modulus of Elasticity   :", "&Compressive Strength : ",
    "&Steel Yield Strength    :", "Modulus of Subgrade &Reaction :"};

}  // namespace

// chooser_ is held by reference, so the chooser must outlive the dialog; in Display both live on
// the same stack frame.
Material::Material(Book& project, UnitChooser& chooser, QWidget* parent)
    : QDialog(parent), project_(project), chooser_(chooser) {
    Build();
    LayOut();
    Connect();
    Show(MaterialForm::Load(project_));
}

void Material::Display(QWidget* parent) {
    QtUnitChooser chooser;
    Material dialog(RurururDataBook(), chooser, parent);
    if (dialog.exec() == QDialog::Accepted) CommitProjectEdit();
}

void Material::Build() {
    setObjectName("Material");
    setWindowTitle(QStringLiteral("Material Properties"));
    setModal(true);
    Frame1 = new QGroupBox(QStringLiteral("Concrete"), this);
    Frame1->setObjectName("Frame1");
    Frame2 = new QGroupBox(QStringLiteral("Soil"), this);
    Frame2->setObjectName("Frame2");
    for (std::size_t i = 0; i < kRows; ++i) {
        // Only the subgrade row goes into the Soil frame.
        QWidget* frame = i == MaterialForm::kSubgrade ? Frame2 : Frame1;
        fields_[i] = NumberBox(frame, MaterialForm::Rows()[i].field, NumberKeys::Decimal);
        SelectAllOnFocus(fields_[i]);
        CmdUnit2[i] = new QPushButton(frame);
        CmdUnit2[i]->setObjectName(QStringLiteral("CmdUnit2(%1)").arg(i));
        // The unit and arrow buttons take no focus, so Tab moves only through the five fields in
        // the order LayOut sets.
        CmdUnit2[i]->setFocusPolicy(Qt::NoFocus);
        CmdUnit1[i] = new QPushButton(frame);
        CmdUnit1[i]->setObjectName(QStringLiteral("CmdUnit1(%1)").arg(i));
        CmdUnit1[i]->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
        CmdUnit1[i]->setFocusPolicy(Qt::NoFocus);
        CmdUnit1[i]->setFixedWidth(22);
    }
    Update = new QCheckBox(QStringLiteral("Automatically Convert Units "), this);
    Update->setObjectName("Update");
    Update->setChecked(true);
    // These named pointers are aliases for entries of fields_, not separate widgets.
    Den = fields_[MaterialForm::kDensity];
    Es = fields_[MaterialForm::kElasticity];
    Fc = fields_[MaterialForm::kStrength];
    Fy = fields_[MaterialForm::kYield];
    Ks = fields_[MaterialForm::kSubgrade];
    // Command1 is passed first here, and Connect ties it to Ok.
    buttonColumn_ = AddOkCancelHelp(this, help::Material, Command1, Command2, Command3);
}

void Material::LayOut() {
    auto* f1 = new QGridLayout(Frame1);
    auto* f2 = new QGridLayout(Frame2);
    for (std::size_t i = 0; i < kRows; ++i) {
        QGridLayout* grid = i == MaterialForm::kSubgrade ? f2 : f1;
        // The subgrade row is the only row in Frame2, so it goes to row 0; every other row keeps
        // its index i as its row in Frame1.
        const int row = i == MaterialForm::kSubgrade ? 0 : static_cast<int>(i);
        AddLabelledRow(grid, row, QString::fromUtf8(kCaptions[i]), fields_[i]);
        CmdUnit2[i]->setMinimumWidth(72);
        grid->addWidget(CmdUnit2[i], row, 2);
        grid->addWidget(CmdUnit1[i], row, 3);
        grid->setHorizontalSpacing(4);
    }
    auto* left = new QVBoxLayout;
    left->addWidget(Frame1);
    left->addWidget(Frame2);
    left->addWidget(Update);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttonColumn_);
    // Chains the tab order from field 0 to field 4 in row order.
    for (std::size_t i = 1; i < kRows; ++i) setTabOrder(fields_[i - 1], fields_[i]);
}

void Material::Connect() {
    for (std::size_t i = 0; i < kRows; ++i) {
        // i is captured by value, so each button changes the unit of its own row.
        connect(CmdUnit1[i], &QPushButton::clicked, this, [this, i] { ChangeUnit(i); });
        connect(CmdUnit2[i], &QPushButton::clicked, this, [this, i] { ChangeUnit(i); });
    }
    connect(Command1, &QPushButton::clicked, this, &Material::Ok);
}

void Material::Show(const MaterialForm::State& s) {
    for (std::size_t i = 0; i < kRows; ++i) {
        // Signals are blocked while loading the text, so setting it does not count as a user edit.
        const QSignalBlocker b(fields_[i]);
        fields_[i]->setText(Q(s.Text[i]));
        CmdUnit2[i]->setText(Q(s.Unit[i]));
    }
}

MaterialForm::State Material::Read() const {
    MaterialForm::State s;
    for (std::size_t i = 0; i < kRows; ++i) {
        s.Text[i] = S(fields_[i]->text());
        s.Unit[i] = S(CmdUnit2[i]->text());
    }
    return s;
}

void Material::ChangeUnit(std::size_t i) {
    WidgetUnitButton button(CmdUnit2[i]);
    LineEditUnitField field(fields_[i]);
    // The button's caption and the field's text are updated together, with the text converted only
    // when Update is checked.
    ChangeTextUnit(chooser_, button, field, Update->isChecked());
}

void Material::Ok() {
    const MaterialForm::State s = Read();
    // A fault is shown and the dialog stays open; nothing is stored.
    if (const FormCheck fault = MaterialForm::Validate(s)) return ShowFault(this, *fault);
    if (!WriteOrShowError([&] { MaterialForm::Store(project_, s); })) return;
    accept();
}

}  // namespace fundara::ui
