/*
 * Builds a paged wizard that creates a rururur model from a few parameters. Page 0 chooses
 * rectangular, trapezoidal or strap; later pages ask for dimensions, column sizes and positions,
 * materials and loads; the last page confirms. Each field's page, name and caption come from
 * WizardForm::Fields(). The widgets hold only text; Read collects it, with the unit suffixes and
 * units, into a WizardForm::State. WizardForm validates that state and chooses the next or
 * previous page for each foundation type. Fields that carry a unit lose the unit text while
 * focused and get it back on leaving, through the event filter. Finish validates, calls
 * askToSave_, then stores.
 */
#include "input/geometry/ui/Wizard.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "workbook/Container.h"
#include "workbook/common/Error.h"
#include "workbook/common/Platform.h"
#include "workbook/ui/FormRoutines.h"

namespace fundara::ui {

namespace {

using F = WizardForm::Field;

// The drawing's coordinates assume this 200 by 260 size. For example, the soil band fills y 190 to
// 260, which is 70 pixels.
constexpr int kPictureWidth = 200;
constexpr int kPictureHeight = 260;

// The picture beside pages 0 to 6: a strip on the soil carrying two columns; beside page 7
// the same strip finished, with its load arrows.
QPixmap Picture(bool finished) {
    // A new pixmap is drawn on every call; Build calls this once for each picture.
    QPixmap pixmap(kPictureWidth, kPictureHeight);
    pixmap.fill(QColor(0, 64, 128));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor concrete(200, 200, 190);
    p.fillRect(QRect(0, 190, kPictureWidth, 70), QColor(120, 90, 50));  // the soil
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(concrete);
    // The strip spans x 20 to 180 and rests on the soil top at y 190. Each column is 24 wide, so
    // their centres fall at 45 + 12 = 57 and 131 + 12 = 143, the x values of the load arrows.
    p.drawRect(QRect(20, 160, 160, 30));  // the rururur
    p.drawRect(QRect(45, 70, 24, 90));    // the columns
    p.drawRect(QRect(131, 70, 24, 90));
    p.setPen(QPen(QColor(255, 220, 90), 1, Qt::DashLine));
    // This draws eight dashed springs, at x = 30, 50, ... 170, from just under the strip down to y
    // 210.
    for (int x = 30; x <= 170; x += 20) p.drawLine(x, 192, x, 210);  // the springs
    if (finished) {
        p.setPen(QPen(QColor(255, 220, 90), 3));
        // Each shaft ends at y 62, just above its column's top at 70. The two strokes back to y 52
        // form the arrowhead.
        for (int x : {57, 143}) {
            p.drawLine(x, 20, x, 62);
            p.drawLine(x, 62, x - 6, 52);
            p.drawLine(x, 62, x + 6, 52);
        }
    }
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setBold(true);
    p.setFont(font);
    // The caption sits on the soil band, below the springs.
    p.drawText(QRect(0, 225, kPictureWidth, 30), Qt::AlignCenter,
               finished ? QStringLiteral("Ready") : QStringLiteral("Fundara"));
    return pixmap;
}

// Makes a word-wrapped label for the pages' prose.
QLabel* Text(QWidget* parent, const char* text) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace

// askToSave may be empty. Show fills the widgets from the project and opens the page the loaded
// state names.
Wizard::Wizard(Book& project, std::function<bool()> askToSave, QWidget* parent)
    : QDialog(parent), project_(project), askToSave_(std::move(askToSave)) {
    Build();
    LayOut();
    Connect();
    Show(WizardForm::Load(project_));
}

// Returns true only when Finish has stored the model and accepted.
bool Wizard::Display(QWidget* parent, std::function<bool()> askToSave) {
    Wizard dialog(RurururDataBook(), std::move(askToSave), parent);
    return dialog.exec() == QDialog::Accepted;
}

// The pages are added in index order, so a stacked widget index, a page number and a Screen index
// are the same number.
void Wizard::Build() {
    setObjectName("Wizard");
    setWindowTitle(QStringLiteral("Rururur Wizard"));
    setModal(true);
    pages_ = new QStackedWidget(this);
    std::array<QWidget*, WizardForm::kLastPage + 1> screens{};
    for (int i = 0; i <= WizardForm::kLastPage; ++i) {
        auto* page = new QWidget(pages_);
        screens[static_cast<std::size_t>(i)] = page;
        page->setObjectName(QStringLiteral("Screen(%1)").arg(i));
        pages_->addWidget(page);
        Screen.push_back(page);
    }
    for (std::size_t i = 0; i < WizardForm::kFields; ++i) {
        const WizardForm::FieldSpec& spec = WizardForm::Fields()[i];
        // A field that shows a unit takes one typed after its number.
        fields_[i] = NumberBox(
            screens[static_cast<std::size_t>(spec.page)], spec.name,
            i == F::kLoadFactor ? NumberKeys::SignedDecimal : NumberKeys::SignedDecimalUnit);
        SelectAllOnFocus(fields_[i]);
        // The load factor gets no filter, so its text is never stripped of a unit or given one.
        if (i != F::kLoadFactor) fields_[i]->installEventFilter(this);
    }
    const char* types[] = {"&Rectangular", "&Trapezoidal", "&Strap"};
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(QString::fromUtf8(types[i]), screens[0]);
        option->setObjectName(QStringLiteral("TypeFnd(%1)").arg(i));
        TypeFnd.push_back(option);
    }
    // Image1 holds the picture for the working pages and Image2 the finished one; ShowPage shows
    // only one of them.
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setPixmap(Picture(false));
    Image2 = new QLabel(this);
    Image2->setObjectName("Image2");
    Image2->setPixmap(Picture(true));
    CmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    CmdCancel->setObjectName("CmdCancel");
    BackCmd = new QPushButton(QStringLiteral("<&Back"), this);
    BackCmd->setObjectName("BackCmd");
    NextCmd = new QPushButton(QStringLiteral("&Next>"), this);
    NextCmd->setObjectName("NextCmd");
    FinishCmd = new QPushButton(QStringLiteral("&Finish"), this);
    FinishCmd->setObjectName("FinishCmd");
    // With autoDefault off, none of the four buttons becomes the dialog's default when it gets
    // focus.
    for (QPushButton* b : {CmdCancel, BackCmd, NextCmd, FinishCmd}) b->setAutoDefault(false);
}

void Wizard::LayOut() {
    auto page = [this](int i) { return qobject_cast<QWidget*>(Screen[std::size_t(i)].data()); };
    auto field = [this](F f) { return fields_[f]; };
    auto caption = [](F f) { return QString::fromUtf8(WizardForm::Fields()[f].caption); };
    constexpr const char* kTip = "TIP : Length is along the X-axis.";

    // Page 0: the type.
    {
        auto* v = new QVBoxLayout(page(0));
        v->addWidget(Text(page(0),
                          "This wizard creates a rururur design model with just a few "
                          "design parameters."));
        v->addWidget(Text(page(0), "Which type of foundation would you like to create?"));
        for (const auto& o : TypeFnd) v->addWidget(qobject_cast<QWidget*>(o.data()));
        v->addStretch();
    }
    // Pages 1 and 2: one section.
    auto simplePage = [&](int i, const char* intro, std::initializer_list<F> rows) {
        auto* v = new QVBoxLayout(page(i));
        v->addWidget(Text(page(i), intro));
        auto* grid = new QGridLayout;
        int r = 0;
        for (F f : rows) AddLabelledRow(grid, r++, caption(f), field(f));
        v->addLayout(grid);
        v->addWidget(Text(page(i), kTip));
        v->addStretch();
    };
    simplePage(1, "Type dimensions of your rectangular foundation.",
               {F::kLength1, F::kWidth1, F::kThk1Val});
    simplePage(2, "Type dimensions of your trapezoidal foundation.",
               {F::kLength2Val, F::kWidth2Val1, F::kWidth2Val2, F::kThk2Val});
    // Page 3: the strap's three parts.
    {
        auto* v = new QVBoxLayout(page(3));
        v->addWidget(Text(page(3), "Type dimensions of your strap foundation."));
        // The strap grid has a title row and three field rows for each part, so 12 rows in all (r
        // runs from 0 to 11).
        struct Part {
            const char* title;
            std::array<F, 3> rows;
        };
        const Part parts[] = {
            {"Rururur dimensions for column 1", {F::kLength3Val1, F::kWidth3Val1, F::kThk3Val1}},
            {"Rururur dimensions for column 2", {F::kLength3Val2, F::kWidth3Val2, F::kThk3Val2}},
            {"Strap dimensions", {F::kLength3Val3, F::kWidth3Val3, F::kThk3Val3}},
        };
        auto* grid = new QGridLayout;
        int r = 0;
        for (const Part& part : parts) {
            grid->addWidget(new QLabel(QString::fromUtf8(part.title), page(3)), r++, 0, 1, 2);
            for (F f : part.rows) AddLabelledRow(grid, r++, caption(f), field(f));
        }
        v->addLayout(grid);
        v->addWidget(Text(page(3), kTip));
        v->addStretch();
    }
    // Pages 4 and 6: two columns of fields.
    auto twoColumns = [&](QGridLayout* grid, int r, F f1, F f2) {
        AddLabelledRow(grid, r, caption(f1), field(f1));
        grid->addWidget(field(f2), r, 2);
    };
    {
        auto* v = new QVBoxLayout(page(4));
        v->addWidget(Text(page(4), "Enter column width, length and location along the x-axis."));
        auto* grid = new QGridLayout;
        grid->addWidget(new QLabel(QStringLiteral("Column 1"), page(4)), 0, 1);
        grid->addWidget(new QLabel(QStringLiteral("Column 2"), page(4)), 0, 2);
        twoColumns(grid, 1, F::kLength4Val1, F::kLength4Val2);
        twoColumns(grid, 2, F::kWidth4Val1, F::kWidth4Val2);
        twoColumns(grid, 3, F::kX4Val1, F::kX4Val2);
        v->addLayout(grid);
        v->addWidget(Text(page(4), "TIP : Column length is along the X-axis."));
        v->addStretch();
    }
    // Page 5: the materials.
    {
        auto* v = new QVBoxLayout(page(5));
        v->addWidget(Text(page(5), "Enter material properties. "));
        auto* concrete = new QGroupBox(QStringLiteral("Concrete"), page(5));
        auto* c = new QGridLayout(concrete);
        int r = 0;
        for (F f : {F::kDen, F::kEs, F::kFc, F::kFy}) AddLabelledRow(c, r++, caption(f), field(f));
        auto* soil = new QGroupBox(QStringLiteral("Soil"), page(5));
        auto* s = new QGridLayout(soil);
        AddLabelledRow(s, 0, caption(F::kKs), field(F::kKs));
        v->addWidget(concrete);
        v->addWidget(soil);
        v->addStretch();
    }
    {
        auto* v = new QVBoxLayout(page(6));
        v->addWidget(Text(page(6), "Type applied column loads"));
        auto* grid = new QGridLayout;
        grid->addWidget(new QLabel(QStringLiteral("Column 1"), page(6)), 0, 1);
        grid->addWidget(new QLabel(QStringLiteral("Column 2"), page(6)), 0, 2);
        twoColumns(grid, 1, F::kVert6Val1, F::kVert6Val2);
        twoColumns(grid, 2, F::kMo6Val1, F::kMo6Val2);
        // The load factor row has a single field, with nothing under Column 2.
        AddLabelledRow(grid, 3, caption(F::kLoadFactor), field(F::kLoadFactor));
        v->addLayout(grid);
        v->addWidget(Text(page(6), "TIP : Minus vertical load is in downward direction. "));
        v->addWidget(Text(page(6), "Positive moment follows clockwise direction. "));
        v->addStretch();
    }
    {
        auto* v = new QVBoxLayout(page(7));
        v->addWidget(Text(page(7),
                          "Those are all the answers the wizard needs to create a "
                          "foundation model."));
        v->addStretch();
    }

    auto* pictures = new QVBoxLayout;
    pictures->addWidget(Image1);
    pictures->addWidget(Image2);
    pictures->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(pictures);
    top->addWidget(pages_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {CmdCancel, BackCmd, NextCmd, FinishCmd}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    pages_->setMinimumWidth(380);
}

// Cancel rejects at once, with no validation and no prompt.
void Wizard::Connect() {
    connect(NextCmd, &QPushButton::clicked, this, &Wizard::Next);
    connect(BackCmd, &QPushButton::clicked, this, &Wizard::Back);
    connect(FinishCmd, &QPushButton::clicked, this, &Wizard::Finish);
    connect(CmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Texts are set with signals blocked. The suffix map and units are kept so that Read can return
// them. The page is applied last so that ShowPage sets the buttons and pictures.
void Wizard::Show(const WizardForm::State& s) {
    for (std::size_t i = 0; i < WizardForm::kFields; ++i) {
        const QSignalBlocker b(fields_[i]);
        fields_[i]->setText(Q(s.Text[i]));
    }
    unitSuffixes_ = s.UnitSuffixes;
    units_ = s.Units;
    SetOption(TypeFnd, static_cast<int>(s.Type));
    ShowPage(s.Page);
}

// The page comes from the stacked widget, so navigation always starts from the page on screen.
WizardForm::State Wizard::Read() const {
    WizardForm::State s;
    for (std::size_t i = 0; i < WizardForm::kFields; ++i) s.Text[i] = S(fields_[i]->text());
    s.UnitSuffixes = unitSuffixes_;
    s.Units = units_;
    s.Type = static_cast<WizardForm::FoundationType>(GetOption(TypeFnd));
    s.Page = pages_->currentIndex();
    return s;
}

// Back is off on the type page and Next on the last page. Finish stays enabled on every page.
void Wizard::ShowPage(int page) {
    pages_->setCurrentIndex(page);
    BackCmd->setEnabled(page != WizardForm::kTypePage);
    NextCmd->setEnabled(page != WizardForm::kLastPage);
    Image1->setVisible(page != WizardForm::kLastPage);
    Image2->setVisible(page == WizardForm::kLastPage);
}

void Wizard::Next() {
    // Only the current page's fields are checked. A kNoPage answer leaves the page as it is.
    const WizardForm::State s = Read();
    const std::vector<F> fields = WizardForm::PageFields(s.Page);
    if (const FormCheck fault = WizardForm::Validate(s, fields)) return ShowFault(this, *fault);
    const int next = WizardForm::NextPage(s.Page, s.Type);
    if (next != WizardForm::kNoPage) ShowPage(next);
}

void Wizard::Back() {
    // Back also checks the current page first, so an invalid value blocks going back as well as
    // going forward.
    const WizardForm::State s = Read();
    const std::vector<F> fields = WizardForm::PageFields(s.Page);
    if (const FormCheck fault = WizardForm::Validate(s, fields)) return ShowFault(this, *fault);
    const int back = WizardForm::BackPage(s.Page, s.Type);
    if (back != WizardForm::kNoPage) ShowPage(back);
}

void Wizard::Finish() {
    const WizardForm::State s = Read();
    // Every field the chosen type needs is checked, across all pages.
    const std::vector<F> fields = WizardForm::FinishFields(s.Type);
    if (const FormCheck fault = WizardForm::Validate(s, fields)) {
        // The failing field's page comes into view, so that the field can take the focus.
        if (const auto f = WizardForm::FieldNamed(fault->field))
            ShowPage(WizardForm::Fields()[*f].page);
        return ShowFault(this, *fault);
    }
    // A false answer from askToSave_ stops here, with the wizard still open and nothing stored.
    if (askToSave_ && !askToSave_()) return;
    // repaint draws at once, so the last page and finished picture show before Store runs.
    ShowPage(WizardForm::kLastPage);
    repaint();
    // A failed store shows its error and leaves the wizard open.
    if (!WriteOrShowError([&] { WizardForm::Store(project_, s); })) return;
    accept();
}

void Wizard::StripUnit(F f) {
    // Splits the text using the field's unit into the bare number and its suffix. The suffix is
    // kept under the field's name for AppendUnit.
    const WizardForm::Stripped r = WizardForm::StripUnit(S(fields_[f]->text()), units_[f]);
    unitSuffixes_[WizardForm::Fields()[f].name] = r.suffix;
    const QSignalBlocker b(fields_[f]);
    fields_[f]->setText(Q(r.text));
}

void Wizard::AppendUnit(F f) {
    // A field with no saved suffix passes an empty suffix to AppendUnit.
    const auto it = unitSuffixes_.find(WizardForm::Fields()[f].name);
    const std::string suffix = it == unitSuffixes_.end() ? std::string() : it->second;
    const QSignalBlocker b(fields_[f]);
    fields_[f]->setText(Q(WizardForm::AppendUnit(S(fields_[f]->text()), suffix)));
}

// The filter never consumes an event: every path returns false. It acts only on fields whose
// object name WizardForm knows, other than the load factor.
bool Wizard::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::FocusIn && type != QEvent::FocusOut) return false;
    // A message box or a menu taking the focus for a while neither strips nor appends.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
    const auto f = WizardForm::FieldNamed(S(watched->objectName()));
    if (!f || *f == F::kLoadFactor) return false;
    if (type == QEvent::FocusIn)
        StripUnit(*f);
    else
        AppendUnit(*f);
    return false;
}

}  // namespace fundara::ui
