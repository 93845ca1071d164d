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
#include "workbook/ui/FormRoutines.h"
#include "workbook/ui/KeyFilters.h"
#include "workbook/ui/UnitWidgets.h"
#include "workbook/ui/ValidForm.h"
#include "workbook/units/UnitButtons.h"

namespace fundara::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

QLineEdit* NumberBox(QWidget* parent, const char* name, NumberKeys keys) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    InstallNumberKeyFilter(box, keys);
    for (const AciRule& r : kAciRules)
        if (std::string_view(r.field) == name) SetRule(box, QString::fromLatin1(r.rule));
    return box;
}

QLabel* Caption(QWidget* parent, const QString& text, QWidget* buddy, const char* name = nullptr) {
    auto* label = new QLabel(text, parent);
    if (name) label->setObjectName(name);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

ACI::ACI(Book& project, UnitChooser& chooser, QWidget* parent)
    : QDialog(parent), project_(project), chooser_(chooser) {
    setObjectName("ACI");
    setWindowTitle(QStringLiteral("ACI Requirements"));
    setModal(true);

    auto* frame1 = new QGroupBox(QStringLiteral("Reduction Factors"), this);
    frame1->setObjectName("Frame1");
    MomentRF = NumberBox(frame1, "MomentRF", NumberKeys::Decimal);
    ShearRF = NumberBox(frame1, "ShearRF", NumberKeys::Decimal);
    MoRatio = NumberBox(this, "MoRatio", NumberKeys::Decimal);
    auto* f1 = new QGridLayout(frame1);
    f1->addWidget(Caption(frame1, QStringLiteral("&Flexure :"), MomentRF), 0, 0);
    f1->addWidget(MomentRF, 0, 1);
    f1->addWidget(Caption(frame1, QStringLiteral("&Shear :"), ShearRF), 1, 0);
    f1->addWidget(ShearRF, 1, 1);

    auto* frame2 = new QGroupBox(QStringLiteral("Longitudinal Reinforcement"), this);
    frame2->setObjectName("Frame2");
    Layers = NumberBox(frame2, "Layers", NumberKeys::LayerDigits);
    VScroll1 = new QScrollBar(Qt::Vertical, frame2);
    VScroll1->setObjectName("VScroll1");
    VScroll1->setRange(1, 5);
    VScroll1->setInvertedAppearance(true);  // up counts up
    VScroll1->setFixedHeight(Layers->sizeHint().height());
    Selection = new QComboBox(frame2);
    Selection->setObjectName("Selection");
    for (const char* m : kSelectionModes) Selection->addItem(QString::fromLatin1(m));
    Cover = NumberBox(frame2, "Cover", NumberKeys::Decimal);
    BarSpacing = NumberBox(frame2, "BarSpacing", NumberKeys::Decimal);
    LBLCover = Caption(frame2, QStringLiteral("&Concrete Cover :"), Cover, "LBLCover");
    LBLBarSpacing = Caption(frame2, QStringLiteral("&Rebar Spacing:"), BarSpacing, "LBLBarSpacing");
    for (int i = 0; i < 2; ++i) {
        CmdUnit2[static_cast<size_t>(i)] = new QPushButton(frame2);
        CmdUnit2[static_cast<size_t>(i)]->setObjectName(QStringLiteral("CmdUnit2(%1)").arg(i));
        CmdUnit2[static_cast<size_t>(i)]->setFocusPolicy(Qt::NoFocus);
        CmdUnit1[static_cast<size_t>(i)] = new QPushButton(frame2);
        CmdUnit1[static_cast<size_t>(i)]->setObjectName(QStringLiteral("CmdUnit1(%1)").arg(i));
        CmdUnit1[static_cast<size_t>(i)]->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
        CmdUnit1[static_cast<size_t>(i)]->setFocusPolicy(Qt::NoFocus);
        CmdUnit1[static_cast<size_t>(i)]->setFixedWidth(22);
        connect(CmdUnit1[static_cast<size_t>(i)], &QPushButton::clicked, this,
                [this, i] { ChangeUnit(i); });
        connect(CmdUnit2[static_cast<size_t>(i)], &QPushButton::clicked, this,
                [this, i] { ChangeUnit(i); });
    }
    MinRebar = new QComboBox(frame2);
    MinRebar->setObjectName("MinRebar");
    MaxRebar = new QComboBox(frame2);
    MaxRebar->setObjectName("MaxRebar");
    for (const char* size : kRebarSizes) {
        MinRebar->addItem(QString::fromLatin1(size));
        MaxRebar->addItem(QString::fromLatin1(size));
    }
    Label4 = Caption(frame2, QString(), MinRebar, "Label4");
    Label5 = Caption(frame2, QStringLiteral("Ma&x Rebar Size:"), MaxRebar, "Label5");

    auto* f2 = new QGridLayout(frame2);
    auto* layersRow = new QHBoxLayout;
    layersRow->addWidget(Layers);
    layersRow->addWidget(VScroll1);
    f2->addWidget(Caption(frame2, QStringLiteral("&Layers :"), Layers), 0, 0);
    f2->addLayout(layersRow, 0, 1);
    f2->addWidget(Caption(frame2, QStringLiteral("S&election Criteria:"), Selection), 1, 0);
    f2->addWidget(Selection, 1, 1, 1, 3);
    f2->addWidget(LBLCover, 2, 0);
    f2->addWidget(Cover, 2, 1);
    f2->addWidget(CmdUnit2[1], 2, 2);
    f2->addWidget(CmdUnit1[1], 2, 3);
    f2->addWidget(LBLBarSpacing, 3, 0);
    f2->addWidget(BarSpacing, 3, 1);
    f2->addWidget(CmdUnit2[0], 3, 2);
    f2->addWidget(CmdUnit1[0], 3, 3);
    f2->addWidget(Label4, 4, 0);
    f2->addWidget(MinRebar, 4, 1);
    f2->addWidget(Label5, 5, 0);
    f2->addWidget(MaxRebar, 5, 1);

    Update = new QCheckBox(QStringLiteral("Automatically Convert Units"), this);
    Update->setObjectName("Update");
    Update->setChecked(true);
    const OkCancelHelp okCancelHelp = AddOkCancelHelp(this);
    Command1 = okCancelHelp.ok;
    Command2 = okCancelHelp.cancel;
    Command3 = okCancelHelp.help;

    auto* ratioRow = new QHBoxLayout;
    ratioRow->addWidget(Caption(this, QStringLiteral("Min &Overturnig Moment Ratio:"), MoRatio));
    ratioRow->addWidget(MoRatio);
    auto* left = new QVBoxLayout;
    left->addWidget(frame1);
    left->addLayout(ratioRow);
    left->addWidget(frame2);
    left->addWidget(Update);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(okCancelHelp.column);

    for (QLineEdit* box : {Cover, MomentRF, ShearRF, Layers}) SelectAllOnFocus(box);
    QWidget* order[] = {MomentRF, ShearRF,    MoRatio,  Layers,  Selection,
                        Cover,    BarSpacing, MinRebar, MaxRebar};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    // The user's actions only: loading writes nothing and shows no box.
    connect(Selection, &QComboBox::activated, this, [this](int mode) { ApplyMode(mode); });
    connect(MaxRebar, &QComboBox::activated, this, [this](int position) {
        AciState s = Read();
        ChooseMaxRebar(s, position);
        const QSignalBlocker b(MinRebar);
        MinRebar->setCurrentIndex(s.MinRebar);
    });
    connect(MinRebar, &QComboBox::activated, this, [this](int position) {
        AciState s = Read();
        ChooseMinRebar(s, position);
        const QSignalBlocker b(MaxRebar);
        MaxRebar->setCurrentIndex(s.MaxRebar);
    });
    connect(Layers, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (const auto v = LayersPosition(S(text))) {
            const QSignalBlocker b(VScroll1);
            VScroll1->setValue(*v);
        }
    });
    connect(VScroll1, &QScrollBar::valueChanged, this,
            [this](int v) { Layers->setText(QString::number(v)); });
    connect(Command1, &QPushButton::clicked, this, &ACI::Ok);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command3, &QPushButton::clicked, this, [] { ShowHelp(help::ACI); });

    Show(LoadAci(project_));
}

void ACI::Display(QWidget* parent) {
    QtUnitChooser chooser;
    ACI dialog(RurururDataBook(), chooser, parent);
    dialog.exec();
}

void ACI::Show(const AciState& s) {
    const QSignalBlocker b1(VScroll1), b2(Selection), b3(MinRebar), b4(MaxRebar);
    MomentRF->setText(Q(s.MomentRF));
    ShearRF->setText(Q(s.ShearRF));
    MoRatio->setText(Q(s.MoRatio));
    Layers->setText(Q(s.Layers));
    if (const auto v = LayersPosition(s.Layers)) VScroll1->setValue(*v);
    Cover->setText(Q(s.Cover));
    BarSpacing->setText(Q(s.BarSpacing));
    CmdUnit2[1]->setText(Q(s.CoverUnit));
    CmdUnit2[0]->setText(Q(s.SpacingUnit));
    MinRebar->setCurrentIndex(s.MinRebar);
    MaxRebar->setCurrentIndex(s.MaxRebar);
    Selection->setCurrentIndex(s.Selection);
    ApplyMode(s.Selection);
}

AciState ACI::Read() const {
    AciState s;
    s.MomentRF = S(MomentRF->text());
    s.ShearRF = S(ShearRF->text());
    s.MoRatio = S(MoRatio->text());
    s.Layers = S(Layers->text());
    s.Cover = S(Cover->text());
    s.BarSpacing = S(BarSpacing->text());
    s.CoverUnit = S(CmdUnit2[1]->text());
    s.SpacingUnit = S(CmdUnit2[0]->text());
    s.Selection = Selection->currentIndex();
    s.MinRebar = MinRebar->currentIndex();
    s.MaxRebar = MaxRebar->currentIndex();
    return s;
}

void ACI::ApplyMode(int selection) {
    const AciMode m = ModeRules(selection);
    for (QWidget* w : {static_cast<QWidget*>(LBLBarSpacing), static_cast<QWidget*>(BarSpacing),
                       static_cast<QWidget*>(CmdUnit2[0]), static_cast<QWidget*>(CmdUnit1[0])})
        w->setEnabled(m.spacing);
    MaxRebar->setEnabled(m.maxRebar);
    Label5->setEnabled(m.maxRebar);
    Label4->setText(QString::fromLatin1(m.minLabel));
}

void ACI::ChangeUnit(int i) {
    WidgetUnitButton button(CmdUnit2[static_cast<size_t>(i)]);
    LineEditUnitField field(i == 0 ? BarSpacing : Cover);
    ChangeTextUnit(chooser_, button, field, Update->isChecked() ? 1 : 0);
}

void ACI::Ok() {
    if (!ValidForm(this)) return;
    StoreAci(project_, Read());
    accept();
}

}  // namespace fundara::ui
