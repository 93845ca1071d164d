/*
 * Implements the Graph Properties dialog over a ChartState. Four tabs edit a
 * GraphPropertiesForm::State that is loaded from the chart and the screen's font families. Each
 * edit calls a static Form function on that state and then Show, which writes the whole state back
 * into the widgets while their signals are blocked. Apply and OK write the state into the chart
 * and redraw the ChartView, while Copy, Print and Write work on the view's current picture. The
 * backdrop colour is picked through ColorBox, whose own drop-down is replaced by the ColorSelector
 * pop-up of 48 swatches, and the selected tab carries over between dialogs in a file-level
 * variable.
 */
#include "diagrams/ui/GraphProperties.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "diagrams/ui/ChartView.h"
#include "workbook/common/Platform.h"

namespace fundara::ui {

namespace {

using Form = GraphPropertiesForm;

// Swatches of 15 pixels on a 16-pixel pitch leave a 1-pixel gap. Eight columns by six rows after a
// 1-pixel margin end at 1 + 8 × 16 = 129 across and 1 + 6 × 16 = 97 down, which fits inside the
// 131 × 99 frame.
constexpr int kSwatch = 15;          // pixels (225 twips)
constexpr int kSwatchPitch = 16;     // 240 twips
constexpr int kSelectorWidth = 131;  // 1965 x 1485 twips
constexpr int kSelectorHeight = 99;
constexpr int kSampleHeight = 94;  // the sample's frame, 1410 twips

// The tab shown when the dialog last closed.
int lastTab = 0;

QColor ToQColor(const ChartColor& c) { return QColor(c.red, c.green, c.blue); }

// Entries are added in array order, so the index a box reports is the index into the Form's list
// of the same name.
template <std::size_t N>
QComboBox* List(QWidget* parent, const char* name, const std::array<const char*, N>& entries) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    for (const char* e : entries) box->addItem(QString::fromLatin1(e));
    return box;
}

QLabel* Label(QWidget* parent, const char* name, const QString& text, QWidget* buddy) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    // A label whose text holds '&' moves focus to its buddy when that mnemonic is pressed. The
    // sample label passes nullptr because it has no buddy.
    if (buddy) l->setBuddy(buddy);
    return l;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // With auto-default off, only OK, made the default in Build, answers Enter, whichever button
    // has focus.
    b->setAutoDefault(false);
    return b;
}

// The orientation picture: "ABC" written as the orientation lays it out.
QPixmap OrientationPicture(int orientation) {
    // The 48 × 48 picture fits inside the 50 × 50 boxed picTextDisplay.
    QPixmap pm(48, 48);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setPen(Qt::black);
    QFont f = p.font();
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    const QRect box(0, 0, 48, 48);
    switch (orientation) {
    case 1:  // vertical: one letter a line
        p.drawText(box, Qt::AlignCenter, QStringLiteral("A\nB\nC"));
        break;
    case 2:  // up
        // The picture is turned about its centre: the origin moves to (24, 24), the painter
        // rotates, and a 48 × 48 rectangle centred on the new origin receives the text. A rotation
        // of -90 makes the text read upward.
        p.translate(24, 24);
        p.rotate(-90);
        p.drawText(QRect(-24, -24, 48, 48), Qt::AlignCenter, QStringLiteral("ABC"));
        break;
    case 3:  // down
        p.translate(24, 24);
        p.rotate(90);
        p.drawText(QRect(-24, -24, 48, 48), Qt::AlignCenter, QStringLiteral("ABC"));
        break;
    // Orientation 0, and any value not handled above, draws the text horizontally.
    default: p.drawText(box, Qt::AlignCenter, QStringLiteral("ABC"));
    }
    return pm;
}

std::vector<std::string> ScreenFonts() {
    // The families keep QFontDatabase's order. Form::Load receives them, and cboFont lists
    // state_.fonts, so font indices mean the same in both.
    std::vector<std::string> fonts;
    for (const QString& f : QFontDatabase::families()) fonts.push_back(f.toStdString());
    return fonts;
}

}  // namespace

// ---- Combo1 --------------------------------------------------------------------------------

ColorBox::ColorBox(QWidget* parent) : QComboBox(parent), color_(Qt::white) {
    setObjectName(QStringLiteral("Combo1"));
    setMinimumWidth(120);
}

void ColorBox::SetColor(const QColor& color) {
    color_ = color;
    // update() is needed because paintEvent draws color_ itself.
    update();
}

void ColorBox::showPopup() {
    // The box's own list never opens: the selector stands in for it.
    setEnabled(false);
    setEnabled(true);
    // The dialog answers DropDown by placing the swatch selector under the box.
    emit DropDown();
}

void ColorBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    // The usual combo frame and arrow are drawn first. The edit field, inset by one pixel, is then
    // covered with the colour, so no item text shows.
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    painter.fillRect(field.adjusted(1, 1, -1, -1), color_);
}

// ---- picColorSelector ----------------------------------------------------------------------

ColorSelector::ColorSelector(QWidget* parent) : QFrame(parent, Qt::Popup) {
    // Qt::Popup makes the frame a top-level pop-up window that closes on a click outside it.
    setObjectName(QStringLiteral("picColorSelector"));
    setFrameShape(QFrame::Box);
    setFixedSize(kSelectorWidth, kSelectorHeight);
    const std::array<ChartColor, 48>& swatches = Form::Swatches();
    for (int i = 0; i < 48; ++i) {
        auto* s = new QLabel(this);
        s->setObjectName(QStringLiteral("txtColor(%1)").arg(i));
        s->setAutoFillBackground(true);
        QPalette pal = s->palette();
        pal.setColor(QPalette::Window, ToQColor(swatches[static_cast<std::size_t>(i)]));
        s->setPalette(pal);
        s->setFrameShape(QFrame::Box);
        // Swatch i sits at column i % 8 and row i / 8. For example, swatch 10 is at column 2, row
        // 1, with its left edge at 1 + 32 = 33 and its top at 17.
        s->setGeometry(1 + kSwatchPitch * (i % 8), 1 + kSwatchPitch * (i / 8), kSwatch, kSwatch);
        // The stored index is what eventFilter uses to recognise a swatch and report which one.
        s->setProperty("swatch", i);
        s->installEventFilter(this);
    }
}

bool ColorSelector::eventFilter(QObject* watched, QEvent* event) {
    // A button release over a swatch hides the pop-up, reports the swatch's index and consumes the
    // event. Other events and other objects fall through to QFrame.
    if (event->type() == QEvent::MouseButtonRelease) {
        const QVariant swatch = watched->property("swatch");
        if (swatch.isValid()) {
            hide();
            emit Chosen(swatch.toInt());
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

// ---- The dialog ----------------------------------------------------------------------------

void GraphProperties::Display(ChartState& chart, ChartView& view, const std::string& dataFolder,
                              QWidget* parent) {
    GraphProperties dialog(chart, view, dataFolder, parent);
    // exec blocks until the dialog closes, and the destructor then records the tab that was shown.
    dialog.exec();
}

GraphProperties::GraphProperties(ChartState& chart, ChartView& view, std::string dataFolder,
                                 QWidget* parent)
    : QDialog(parent), chart_(chart), view_(view), dataFolder_(std::move(dataFolder)) {
    setObjectName(QStringLiteral("GraphProperties"));
    setWindowTitle(QStringLiteral("Graph Properties"));
    Build();
    Connect();
    // The state is loaded only after Connect, from the chart and the screen's font families.
    state_ = Form::Load(chart_, ScreenFonts());
    {
        const QSignalBlocker block(cboFont);
        // cboFont is filled from state_.fonts in order, so the index ChooseFont and ShowSample use
        // is a position in that list.
        for (const std::string& f : state_.fonts) cboFont->addItem(QString::fromStdString(f));
    }
    // sampleFont_ starts from the label's own font, so any part the lists leave unselected keeps
    // the label's value.
    sampleFont_ = lblSample->font();
    Show();
    // The last-used tab is restored once the widgets show the loaded state.
    SSTab1->setCurrentIndex(lastTab);
}

GraphProperties::~GraphProperties() { lastTab = SSTab1->currentIndex(); }

void GraphProperties::Build() {
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));

    // General
    auto* general = new QWidget;
    Combo1 = new ColorBox(general);
    // The selector is owned by the dialog but is a separate pop-up window, shown only on DropDown.
    picColorSelector = new ColorSelector(this);
    Frame1 = new QGroupBox(QStringLiteral("Proccess Image"), general);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    FileName = new QLineEdit(Frame1);
    FileName->setObjectName(QStringLiteral("FileName"));
    WiteCmd = Button(Frame1, "WiteCmd", QStringLiteral("&Write"));
    PrintCmd = Button(Frame1, "PrintCmd", QStringLiteral("&Print"));
    CopyCmd = Button(Frame1, "CopyCmd", QStringLiteral("Cop&y"));
    auto* f1 = new QGridLayout(Frame1);
    f1->addWidget(Label(Frame1, "Label1", QStringLiteral("&File Name:"), FileName), 0, 0);
    f1->addWidget(FileName, 0, 1, 1, 3);
    f1->addWidget(WiteCmd, 1, 1);
    f1->addWidget(PrintCmd, 1, 2);
    f1->addWidget(CopyCmd, 1, 3);
    auto* g = new QGridLayout(general);
    g->addWidget(Label(general, "Label2", QStringLiteral("&Backdrop :        "), Combo1), 0, 0);
    g->addWidget(Combo1, 0, 1);
    g->setColumnStretch(2, 1);
    g->addWidget(Frame1, 1, 0, 1, 3);
    g->setRowStretch(2, 1);

    // Axis
    auto* axis = new QWidget;
    auto* Frame4 = new QGroupBox(QStringLiteral("Axis"), axis);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    auto* fraGridAxis = new QGroupBox(QStringLiteral("Grid Lines"), axis);
    fraGridAxis->setObjectName(QStringLiteral("fraGridAxis"));
    const QString shows[] = {QStringLiteral("Show &X-Axis"), QStringLiteral("Show &Y-Axis")};
    const QString lines[] = {QStringLiteral("Display X-Axis"), QStringLiteral("Display Y-Axis")};
    auto* f4 = new QVBoxLayout(Frame4);
    auto* fg = new QVBoxLayout(fraGridAxis);
    // Index 0 is the X axis and index 1 the Y axis, and the same index goes to ClickShowAxis and
    // ClickGridLine.
    for (std::size_t i = 0; i < 2; ++i) {
        Grid[i] = new QCheckBox(shows[i], Frame4);
        Grid[i]->setObjectName(QStringLiteral("Grid(%1)").arg(i));
        f4->addWidget(Grid[i]);
        GridLine[i] = new QCheckBox(lines[i], fraGridAxis);
        GridLine[i]->setObjectName(QStringLiteral("GridLine(%1)").arg(i));
        fg->addWidget(GridLine[i]);
    }
    auto* a = new QHBoxLayout(axis);
    a->addWidget(Frame4, 0, Qt::AlignTop);
    a->addWidget(fraGridAxis, 0, Qt::AlignTop);

    // Fonts
    auto* fonts = new QWidget;
    // cboName on the Fonts tab and cboPropName on the Titles tab both list Form::ItemNames but
    // hold separate choices, state_.name and state_.propName.
    cboName = List(fonts, "cboName", Form::ItemNames());
    cboFont = new QComboBox(fonts);
    cboFont->setObjectName(QStringLiteral("cboFont"));
    cboFontStyle = List(fonts, "cboFontStyle", Form::FontStyles());
    cboFontSize = new QComboBox(fonts);
    cboFontSize->setObjectName(QStringLiteral("cboFontSize"));
    // Sizes are listed in Form::FontSizes order, so ShowSample reads the point size at the
    // selected index.
    for (int s : Form::FontSizes()) cboFontSize->addItem(QString::number(s));
    fraSample = new QGroupBox(QStringLiteral("Sample"), fonts);
    fraSample->setObjectName(QStringLiteral("fraSample"));
    fraSample->setFixedHeight(kSampleHeight);
    lblSample = Label(fraSample, "lblSample", QStringLiteral("XxYyZz"), nullptr);
    auto* fs = new QVBoxLayout(fraSample);
    fs->addWidget(lblSample, 0, Qt::AlignCenter);
    auto* fl = new QGridLayout(fonts);
    fl->addWidget(Label(fonts, "Label3", QStringLiteral("Property &Name :"), cboName), 0, 0);
    fl->addWidget(cboName, 0, 1);
    fl->addWidget(Label(fonts, "lblFont", QStringLiteral("&Fonts"), cboFont), 1, 0);
    fl->addWidget(cboFont, 1, 1);
    fl->addWidget(Label(fonts, "lblStyle", QStringLiteral("Font &Style :"), cboFontStyle), 2, 0);
    fl->addWidget(cboFontStyle, 2, 1);
    fl->addWidget(Label(fonts, "lblSize", QStringLiteral("Si&ze :"), cboFontSize), 3, 0);
    fl->addWidget(cboFontSize, 3, 1);
    // The sample spans all four rows of column 2, and that column takes the spare width.
    fl->addWidget(fraSample, 0, 2, 4, 1);
    fl->setColumnStretch(2, 1);

    // Titles
    auto* titles = new QWidget;
    cboPropName = List(titles, "cboPropName", Form::ItemNames());
    txtText = new QLineEdit(titles);
    txtText->setObjectName(QStringLiteral("txtText"));
    auto* fraOrientation = new QGroupBox(QStringLiteral("Orientation"), titles);
    fraOrientation->setObjectName(QStringLiteral("fraOrientation"));
    cboOrientation = List(fraOrientation, "cboOrientation", Form::Orientations());
    picTextDisplay = new QLabel(fraOrientation);
    picTextDisplay->setObjectName(QStringLiteral("picTextDisplay"));
    picTextDisplay->setFrameShape(QFrame::Box);
    picTextDisplay->setFixedSize(50, 50);
    auto* fo = new QHBoxLayout(fraOrientation);
    fo->addWidget(cboOrientation, 0, Qt::AlignTop);
    fo->addWidget(picTextDisplay);
    auto* fraAlignment = new QGroupBox(QStringLiteral("Alignment"), titles);
    fraAlignment->setObjectName(QStringLiteral("fraAlignment"));
    cboHrzAlign = List(fraAlignment, "cboHrzAlign", Form::HAlignments());
    cboVrtAlign = List(fraAlignment, "cboVrtAlign", Form::VAlignments());
    auto* fa = new QGridLayout(fraAlignment);
    fa->addWidget(Label(fraAlignment, "lblHrz", QStringLiteral("Horizontal :"), cboHrzAlign), 0, 0);
    fa->addWidget(cboHrzAlign, 0, 1);
    fa->addWidget(Label(fraAlignment, "lblVert", QStringLiteral("Vertical :"), cboVrtAlign), 1, 0);
    fa->addWidget(cboVrtAlign, 1, 1);
    auto* tl = new QGridLayout(titles);
    tl->addWidget(Label(titles, "lblPropName", QStringLiteral("Property &Name :"), cboPropName), 0,
                  0);
    tl->addWidget(cboPropName, 0, 1);
    tl->addWidget(Label(titles, "lblText", QStringLiteral("&Text :"), txtText), 1, 0);
    tl->addWidget(txtText, 1, 1, 1, 2);
    tl->addWidget(fraOrientation, 2, 0, 1, 2);
    tl->addWidget(fraAlignment, 2, 2);

    // The tabs are added in the order General, Axis, Fonts and Titles, and lastTab indexes them in
    // that order.
    SSTab1->addTab(general, QStringLiteral("   General   "));
    SSTab1->addTab(axis, QStringLiteral("   Axis    "));
    SSTab1->addTab(fonts, QStringLiteral("   Fonts    "));
    SSTab1->addTab(titles, QStringLiteral("   Titles    "));

    OkCmd = Button(this, "OkCmd", QStringLiteral("OK"));
    OkCmd->setDefault(true);
    CancelCmd = Button(this, "CancelCmd", QStringLiteral("Cancel"));
    ApplyCmd = Button(this, "ApplyCmd", QStringLiteral("Apply"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkCmd);
    buttons->addWidget(CancelCmd);
    buttons->addWidget(ApplyCmd);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    layout->addLayout(buttons);
    setTabOrder(OkCmd, CancelCmd);
    setTabOrder(CancelCmd, ApplyCmd);
}

void GraphProperties::Connect() {
    // Each handler changes the state, then the dialog shows it again.
    const auto on = [this](auto change) {
        return [this, change](auto... args) {
            change(args...);
            Show();
        };
    };
    connect(cboPropName, &QComboBox::activated, this,
            on([this](int i) { Form::ChoosePropName(state_, i); }));
    // textEdited fires only on typing, not on the setText calls in Show.
    connect(txtText, &QLineEdit::textEdited, this,
            on([this](const QString& t) { Form::SetText(state_, t.toStdString()); }));
    connect(cboOrientation, &QComboBox::activated, this,
            on([this](int i) { Form::ChooseOrientation(state_, i); }));
    connect(cboHrzAlign, &QComboBox::activated, this,
            on([this](int i) { Form::ChooseHAlign(state_, i); }));
    connect(cboVrtAlign, &QComboBox::activated, this,
            on([this](int i) { Form::ChooseVAlign(state_, i); }));
    connect(cboName, &QComboBox::activated, this, on([this](int i) {
                Form::ChooseName(state_, i);
                ShowSample();
            }));
    connect(cboFont, &QComboBox::activated, this, on([this](int i) {
                Form::ChooseFont(state_, i);
                ShowSample();
            }));
    connect(cboFontStyle, &QComboBox::activated, this, on([this](int i) {
                Form::ChooseStyle(state_, i);
                ShowSample();
            }));
    connect(cboFontSize, &QComboBox::activated, this, on([this](int i) {
                Form::ChooseSize(state_, i);
                ShowSample();
            }));
    connect(FileName, &QLineEdit::textEdited, this,
            on([this](const QString& t) { Form::SetFileName(state_, t.toStdString()); }));
    for (int i = 0; i < 2; ++i) {
        const auto index = static_cast<std::size_t>(i);
        // clicked carries the new tick and fires only on a user click, not on setChecked in Show.
        connect(Grid[index], &QCheckBox::clicked, this,
                on([this, i](bool ticked) { Form::ClickShowAxis(state_, i, ticked); }));
        connect(GridLine[index], &QCheckBox::clicked, this,
                on([this, i](bool ticked) { Form::ClickGridLine(state_, i, ticked); }));
    }
    connect(Combo1, &ColorBox::DropDown, this, [this] {
        // The selector is a top-level pop-up, so it is placed in global coordinates at the box's
        // bottom-left corner.
        picColorSelector->move(Combo1->mapToGlobal(QPoint(0, Combo1->height())));
        picColorSelector->show();
        picColorSelector->setFocus();
    });
    connect(picColorSelector, &ColorSelector::Chosen, this,
            on([this](int swatch) { Form::ChooseSwatch(state_, swatch); }));
    connect(CopyCmd, &QPushButton::clicked, this, &GraphProperties::Copy);
    connect(PrintCmd, &QPushButton::clicked, this, &GraphProperties::Print);
    connect(WiteCmd, &QPushButton::clicked, this, &GraphProperties::Write);
    connect(OkCmd, &QPushButton::clicked, this, &GraphProperties::Ok);
    // Cancel closes the dialog without touching the chart, because edits reach it only through
    // Apply or OK.
    connect(CancelCmd, &QPushButton::clicked, this, &QDialog::reject);
    connect(ApplyCmd, &QPushButton::clicked, this, &GraphProperties::ApplyNow);
}

void GraphProperties::Show() {
    const std::vector<QObject*> all = {Combo1,         FileName,    Grid[0],     Grid[1],
                                       GridLine[0],    GridLine[1], cboName,     cboFont,
                                       cboFontStyle,   cboFontSize, cboPropName, txtText,
                                       cboOrientation, cboHrzAlign, cboVrtAlign};
    std::vector<std::unique_ptr<QSignalBlocker>> blocks;
    // The blockers live until Show returns, so no signal from these widgets reaches a handler
    // while their values are set.
    for (QObject* o : all) blocks.push_back(std::make_unique<QSignalBlocker>(o));

    const GraphPropertiesForm::State& s = state_;
    Combo1->SetColor(ToQColor(s.color));
    // The text is replaced only when it differs, so typing in the field is not disturbed by the
    // Show that follows each keystroke.
    if (FileName->text().toStdString() != s.fileName)
        FileName->setText(QString::fromStdString(s.fileName));
    for (std::size_t i = 0; i < 2; ++i) {
        Grid[i]->setChecked(s.showAxis[i]);
        GridLine[i]->setChecked(s.gridLine[i]);
    }
    // The Titles tab shows the item that propName selects, and at() throws if propName is outside
    // items.
    const GraphPropertiesForm::Item& titled = s.items.at(static_cast<std::size_t>(s.propName));
    cboPropName->setCurrentIndex(s.propName);
    if (txtText->text().toStdString() != titled.text)
        txtText->setText(QString::fromStdString(titled.text));
    cboOrientation->setCurrentIndex(titled.orientation);
    picTextDisplay->setPixmap(OrientationPicture(titled.orientation));
    cboHrzAlign->setCurrentIndex(titled.hAlign);
    cboVrtAlign->setCurrentIndex(titled.vAlign);
    cboName->setCurrentIndex(s.name);
    cboFont->setCurrentIndex(s.font);
    cboFontStyle->setCurrentIndex(s.style);
    cboFontSize->setCurrentIndex(s.size);
    ApplyCmd->setEnabled(s.applyEnabled);
    ShowSample();
}

// The sample takes the font, style and size the lists have selected; a list without a
// selection leaves its part as it was.
void GraphProperties::ShowSample() {
    // A negative index means that list has no selection, so the sample keeps that part of the
    // font.
    if (state_.font >= 0)
        sampleFont_.setFamily(
            QString::fromStdString(state_.fonts[static_cast<std::size_t>(state_.font)]));
    if (state_.style >= 0) {
        // The style is a bit set. With both bits set, the sample is bold and italic.
        sampleFont_.setBold((state_.style & kFontBold) != 0);
        sampleFont_.setItalic((state_.style & kFontItalic) != 0);
    }
    if (state_.size >= 0)
        sampleFont_.setPointSize(Form::FontSizes()[static_cast<std::size_t>(state_.size)]);
    lblSample->setFont(sampleFont_);
    lblSample->adjustSize();
}

// No field of this dialog carries a rule: Apply and OK have nothing to refuse.
void GraphProperties::ApplyNow() {
    // After the chart is written and redrawn, Show redisplays state_, including whether Apply
    // stays enabled.
    Form::ApplyCommand(chart_, state_);
    view_.Show(chart_);
    Show();
}

void GraphProperties::Ok() {
    // OK writes with Apply rather than ApplyCommand, redraws the view and then closes the dialog
    // as accepted.
    Form::Apply(chart_, state_);
    view_.Show(chart_);
    accept();
}

// The clipboard gets the chart with its scale text, the same picture Write saves.
void GraphProperties::Copy() { QApplication::clipboard()->setImage(view_.PictureWithScale()); }

void GraphProperties::Print() { view_.Print(); }

void GraphProperties::Write() {
    const std::optional<std::string> path =
        Form::BitmapPath(dataFolder_, FileName->text().toStdString());
    // When BitmapPath gives no path, Write does nothing and shows no message.
    if (!path) return;
    const QImage picture = view_.PictureWithScale();  // the picture Copy puts on the clipboard
    // QSaveFile replaces the target only on commit, so a failed save leaves any existing file as
    // it was.
    QSaveFile file(QString::fromStdString(*path));
    // A failure to open, save as BMP or commit all give the same invalid-file-name message.
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "BMP") || !file.commit())
        MsgBox(kInvalidFileName, MsgIcon::Exclamation, "Fundara");
}

}  // namespace fundara::ui
