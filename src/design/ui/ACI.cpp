/*
 * A modal dialog that edits a project's ACI design parameters. The constructor builds the widgets,
 * lays them out, wires the user's actions and then shows the state AciForm::Load reads from the
 * project. The widgets hold the values as text, and Read gathers them into an AciForm::State. The
 * AciForm rules decide which widgets each mode enables, how the minimum and maximum bar sizes
 * pair, whether the entries are valid, and how they are stored. Within this dialog only OK writes
 * to the project, after validating.
 */
#include "design/ui/ACI.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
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

// Build must run first because LayOut and Connect use its widgets. Show runs last, with the
// handlers already connected, and it blocks the signals that would otherwise fire them.
ACI::ACI(Book& project, UnitChooser& chooser, QWidget* parent)
    : QDialog(parent), project_(project), chooser_(chooser) {
    Build();
    LayOut();
    Connect();
    Show(AciForm::Load(project_));
}

void ACI::Display(QWidget* parent) {
    // chooser is declared before dialog, so it is destroyed after the dialog and outlives the
    // dialog's chooser_ reference.
    QtUnitChooser chooser;
    ACI dialog(RurururDataBook(), chooser, parent);
    // The store has already happened inside Ok, so this runs only after an accepted dialog, never
    // after a cancelled or closed one.
    if (dialog.exec() == QDialog::Accepted) CommitProjectEdit();
}

void ACI::Build() {
    setObjectName("ACI");
    setWindowTitle(QStringLiteral("ACI Requirements"));
    setModal(true);
    Frame1 = new QGroupBox(QStringLiteral("Reduction Factors"), this);
    Frame1->setObjectName("Frame1");
    MomentRF = NumberBox(Frame1, "MomentRF", NumberKeys::Decimal);
    ShearRF = NumberBox(Frame1, "ShearRF", NumberKeys::Decimal);
    MoRatio = NumberBox(this, "MoRatio", NumberKeys::Decimal);

    Frame2 = new QGroupBox(QStringLiteral("Longitudinal Reinforcement"), this);
    Frame2->setObjectName("Frame2");
    Layers = NumberBox(Frame2, "Layers", NumberKeys::LayerDigits);
    VScroll1 = new QScrollBar(Qt::Vertical, Frame2);
    VScroll1->setObjectName("VScroll1");
    VScroll1->setRange(1, 5);
    VScroll1->setInvertedAppearance(true);  // up counts up
    // The scroll bar takes the height of the layers box so the two sit level in one row.
    VScroll1->setFixedHeight(Layers->sizeHint().height());
    Selection = new QComboBox(Frame2);
    Selection->setObjectName("Selection");
    // Read casts the current index straight to BarSelection, so these entries must keep the enum's
    // order.
    for (const char* m : kSelectionModes) Selection->addItem(QString::fromLatin1(m));
    Cover = NumberBox(Frame2, "Cover", NumberKeys::Decimal);
    BarSpacing = NumberBox(Frame2, "BarSpacing", NumberKeys::Decimal);
    LBLCover = Caption(Frame2, QStringLiteral("&Concrete Cover :"), Cover, "LBLCover");
    LBLBarSpacing = Caption(Frame2, QStringLiteral("&Rebar Spacing:"), BarSpacing, "LBLBarSpacing");
    // Index 0 of each pair belongs to bar spacing and index 1 to cover. With no focus, the unit
    // buttons stay out of the tab order.
    for (std::size_t i = 0; i < 2; ++i) {
        CmdUnit2[i] = new QPushButton(Frame2);
        CmdUnit2[i]->setObjectName(QStringLiteral("CmdUnit2(%1)").arg(i));
        CmdUnit2[i]->setFocusPolicy(Qt::NoFocus);
        CmdUnit1[i] = new QPushButton(Frame2);
        CmdUnit1[i]->setObjectName(QStringLiteral("CmdUnit1(%1)").arg(i));
        CmdUnit1[i]->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
        CmdUnit1[i]->setFocusPolicy(Qt::NoFocus);
        CmdUnit1[i]->setFixedWidth(22);
    }
    MinRebar = new QComboBox(Frame2);
    MinRebar->setObjectName("MinRebar");
    MaxRebar = new QComboBox(Frame2);
    MaxRebar->setObjectName("MaxRebar");
    // Both lists get the same entries, so one index means the same bar size in either list, which
    // the min-max pairing rules depend on.
    for (const char* size : kRebarSizes) {
        MinRebar->addItem(QString::fromLatin1(size));
        MaxRebar->addItem(QString::fromLatin1(size));
    }
    // The label starts empty here; ApplyMode writes the text the selection mode calls for.
    Label4 = Caption(Frame2, QString(), MinRebar, "Label4");
    Label5 = Caption(Frame2, QStringLiteral("Ma&x Rebar Size:"), MaxRebar, "Label5");

    Update = new QCheckBox(QStringLiteral("Automatically Convert Units"), this);
    Update->setObjectName("Update");
    Update->setChecked(true);
    buttonColumn_ = AddOkCancelHelp(this, help::ACI, Command1, Command2, Command3);
    for (QLineEdit* box : {Cover, MomentRF, ShearRF, Layers}) SelectAllOnFocus(box);
}

void ACI::LayOut() {
    auto* f1 = new QGridLayout(Frame1);
    AddLabelledRow(f1, 0, QStringLiteral("&Flexure :"), MomentRF);
    AddLabelledRow(f1, 1, QStringLiteral("&Shear :"), ShearRF);

    auto* f2 = new QGridLayout(Frame2);
    auto* layersRow = new QHBoxLayout;
    layersRow->addWidget(Layers);
    layersRow->addWidget(VScroll1);
    AddLabelledRow(f2, 0, QStringLiteral("&Layers :"), Layers, layersRow);
    AddLabelledRow(f2, 1, QStringLiteral("S&election Criteria:"), Selection, 3);
    // Unit 1 is the cover's.
    AddUnitRow(f2, 2, LBLCover, Cover, CmdUnit2[1], CmdUnit1[1]);
    AddUnitRow(f2, 3, LBLBarSpacing, BarSpacing, CmdUnit2[0], CmdUnit1[0]);
    f2->addWidget(Label4, 4, 0);
    f2->addWidget(MinRebar, 4, 1);
    f2->addWidget(Label5, 5, 0);
    f2->addWidget(MaxRebar, 5, 1);

    auto* ratioRow = new QHBoxLayout;
    ratioRow->addWidget(Caption(this, QStringLiteral("Min &Overturnig Moment Ratio:"), MoRatio));
    ratioRow->addWidget(MoRatio);
    auto* left = new QVBoxLayout;
    left->addWidget(Frame1);
    left->addLayout(ratioRow);
    left->addWidget(Frame2);
    left->addWidget(Update);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttonColumn_);

    // The tab order is the order Validate checks the rules in.
    QWidget* order[] = {MomentRF, ShearRF,    MoRatio,  Layers,  Selection,
                        Cover,    BarSpacing, MinRebar, MaxRebar};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

// The user's actions only: loading writes nothing and shows no box.
void ACI::Connect() {
    for (int i = 0; i < 2; ++i) {
        const auto index = static_cast<std::size_t>(i);
        // i is captured by value, so each pair keeps its own index, and the arrow and the unit
        // button of a pair do the same thing.
        connect(CmdUnit1[index], &QPushButton::clicked, this, [this, i] { ChangeUnit(i); });
        connect(CmdUnit2[index], &QPushButton::clicked, this, [this, i] { ChangeUnit(i); });
    }
    // activated fires only on a user's choice, not on setCurrentIndex, so Show must call ApplyMode
    // itself.
    connect(Selection, &QComboBox::activated, this,
            [this](int mode) { ApplyMode(static_cast<AciForm::BarSelection>(mode)); });
    connect(MaxRebar, &QComboBox::activated, this, [this](int position) {
        // ChooseMaxRebar works on the whole form state and may move the minimum. Only that minimum
        // is written back, with MinRebar's signals blocked during the programmatic change.
        AciForm::State s = Read();
        AciForm::ChooseMaxRebar(s, position);
        const QSignalBlocker b(MinRebar);
        MinRebar->setCurrentIndex(s.MinRebar);
    });
    connect(MinRebar, &QComboBox::activated, this, [this](int position) {
        AciForm::State s = Read();
        AciForm::ChooseMinRebar(s, position);
        const QSignalBlocker b(MaxRebar);
        MaxRebar->setCurrentIndex(s.MaxRebar);
    });
    connect(Layers, &QLineEdit::textEdited, this, [this](const QString& text) {
        // When LayersPosition yields nothing for the typed text, the scroll bar keeps its
        // position. Blocking it stops its valueChanged from rewriting the text being typed.
        if (const auto v = AciForm::LayersPosition(S(text))) {
            const QSignalBlocker b(VScroll1);
            VScroll1->setValue(*v);
        }
    });
    connect(VScroll1, &QScrollBar::valueChanged, this,
            [this](int v) { Layers->setText(QString::number(v)); });
    connect(Command1, &QPushButton::clicked, this, &ACI::Ok);
}

void ACI::Show(const AciForm::State& s) {
    // Without these blockers, the VScroll1 setValue below would emit valueChanged and replace the
    // loaded layers text with the bare position number.
    const QSignalBlocker b1(VScroll1), b2(Selection), b3(MinRebar), b4(MaxRebar);
    MomentRF->setText(Q(s.MomentRF));
    ShearRF->setText(Q(s.ShearRF));
    MoRatio->setText(Q(s.MoRatio));
    Layers->setText(Q(s.Layers));
    if (const auto v = AciForm::LayersPosition(s.Layers)) VScroll1->setValue(*v);
    Cover->setText(Q(s.Cover));
    BarSpacing->setText(Q(s.BarSpacing));
    // Button 1 carries the cover unit and button 0 the spacing unit, matching ChangeUnit's index
    // and Read.
    CmdUnit2[1]->setText(Q(s.CoverUnit));
    CmdUnit2[0]->setText(Q(s.SpacingUnit));
    MinRebar->setCurrentIndex(s.MinRebar);
    MaxRebar->setCurrentIndex(s.MaxRebar);
    Selection->setCurrentIndex(static_cast<int>(s.Selection));
    // ApplyMode is called directly because blocked signals and setCurrentIndex trigger no handler.
    ApplyMode(s.Selection);
}

// Read mirrors Show field by field; the units come back from the captions of the unit buttons.
AciForm::State ACI::Read() const {
    AciForm::State s;
    s.MomentRF = S(MomentRF->text());
    s.ShearRF = S(ShearRF->text());
    s.MoRatio = S(MoRatio->text());
    s.Layers = S(Layers->text());
    s.Cover = S(Cover->text());
    s.BarSpacing = S(BarSpacing->text());
    s.CoverUnit = S(CmdUnit2[1]->text());
    s.SpacingUnit = S(CmdUnit2[0]->text());
    s.Selection = static_cast<AciForm::BarSelection>(Selection->currentIndex());
    s.MinRebar = MinRebar->currentIndex();
    s.MaxRebar = MaxRebar->currentIndex();
    return s;
}

void ACI::ApplyMode(AciForm::BarSelection selection) {
    const AciForm::Mode m = AciForm::ModeRules(selection);
    for (QWidget* w : {static_cast<QWidget*>(LBLBarSpacing), static_cast<QWidget*>(BarSpacing),
                       static_cast<QWidget*>(CmdUnit2[0]), static_cast<QWidget*>(CmdUnit1[0])})
        w->setEnabled(m.spacing);
    MaxRebar->setEnabled(m.maxRebar);
    Label5->setEnabled(m.maxRebar);
    Label4->setText(QString::fromLatin1(m.minLabel));
}

void ACI::ChangeUnit(int i) {
    WidgetUnitButton button(CmdUnit2[static_cast<std::size_t>(i)]);
    // Index 0 converts the spacing box and index 1 the cover box. The last argument is 1 when the
    // check box is ticked, otherwise 0.
    LineEditUnitField field(i == 0 ? BarSpacing : Cover);
    ChangeTextUnit(chooser_, button, field, Update->isChecked() ? 1 : 0);
}

void ACI::Ok() {
    const AciForm::State s = Read();
    // A failed rule shows its fault and keeps the dialog open with the user's entries.
    if (const FormCheck fault = AciForm::Validate(s)) return ShowFault(this, *fault);
    // A store that fails shows its error and returns before accept, so Display commits nothing.
    if (!WriteOrShowError([&] { AciForm::Store(project_, s); })) return;
    accept();
}

}  // namespace fundara::ui
