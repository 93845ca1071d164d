/*
 * A modal dialog that edits which report sections are selected, the six heading texts and the
 * date. The constructor builds the widgets, lays them out, connects them, then loads the project's
 * saved state into loaded_ and shows it. Read starts from loaded_ and overwrites only what the
 * dialog shows, so other members of the state keep their loaded values. Ok validates, stores into
 * the project and accepts, and Display commits the project edit only then. Dates are parsed
 * against several formats, and "today" can be fixed so that the date fallback gives a known value.
 */
#include "report/ui/Customize.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <optional>

#include "workbook/Container.h"
#include "workbook/common/HelpContext.h"
#include "workbook/common/Platform.h"
#include "workbook/common/ProgramState.h"
#include "workbook/ui/FormRoutines.h"

namespace fundara::ui {

namespace {

// A function-local static, so it is created on first use; while it is empty, Today falls back to
// the clock.
std::optional<QDate>& injectedToday() {
    static std::optional<QDate> d;
    return d;
}

QDate Today() { return injectedToday() ? *injectedToday() : QDate::currentDate(); }

// Tries the formats in order and returns the first valid parse: the locale's short form, its long
// form, ISO, then month/day/year.
std::optional<QDate> ParseDate(const QString& text) {
    const QLocale locale;
    const QString t = text.trimmed();
    for (const QString& format :
         {locale.dateFormat(QLocale::ShortFormat), locale.dateFormat(QLocale::LongFormat),
          QStringLiteral("yyyy-MM-dd"), QStringLiteral("M/d/yyyy")}) {
        // Qt reads a two-digit "yy" year as 1900 to 1999, so "25" parses as 1925 and is moved on
        // to 2025, while "45" stays 1945.
        QDate d = QDate::fromString(t, format);
        // Two-digit years of the short form belong to the century the locale means.
        if (d.isValid() && format.count(QLatin1Char('y')) == 2 && d.year() < 1930)
            d = d.addYears(100);
        if (d.isValid()) return d;
    }
    // The text matched none of the formats.
    return std::nullopt;
}

// Text1's labels in the order the fields stand in the frame; Text2 stands fourth.
struct HeadingField {
    int index;  // Text1 index, -1 Text2
    const char* label;
};
// Rows of the headings frame, top to bottom: File No. (Text1 index 4) comes third and the date
// fourth, so row order differs from index order.
constexpr HeadingField kHeadingOrder[] = {
    {0, "&Company Name :"}, {1, "&Project :"}, {4, "&File No. :"},         {-1, "&Date :"},
    {2, "&Location :"},     {3, "&Subject :"}, {5, "&Engineer initials :"}};

}  // namespace

// An invalid date clears the injected one, so Today uses the current date again.
void Customize::SetToday(const QDate& today) {
    injectedToday() = today.isValid() ? std::optional<QDate>(today) : std::nullopt;
}

bool Customize::IsDate(const QString& text) { return ParseDate(text).has_value(); }

// Rewrites any form ParseDate accepts, for example ISO text, into the locale's short form.
QString Customize::ShortDateText(const QString& text) {
    const std::optional<QDate> d = ParseDate(text);
    return d ? QLocale().toString(*d, QLocale::ShortFormat) : text;
}

// Build must create every widget before LayOut and Connect use them, and loaded_ must be set
// before Show.
Customize::Customize(Book& project, QWidget* parent) : QDialog(parent), project_(project) {
    Build();
    LayOut();
    Connect();
    loaded_ = CustomizeForm::Load(project_);
    Show(loaded_);
}

void Customize::Display(QWidget* parent) {
    Customize dialog(RurururDataBook(), parent);
    // Accepted is reached only through Ok, after the store succeeded, so nothing is committed on
    // Cancel or on a failed store.
    if (dialog.exec() == QDialog::Accepted) CommitProjectEdit();
}

void Customize::Build() {
    setObjectName("Customize");
    setWindowTitle(QStringLiteral("Customize"));
    setModal(true);
    TabStrip1 = new QTabWidget(this);
    TabStrip1->setObjectName("TabStrip1");
    Content = new QGroupBox(QStringLiteral("Select Sections"));
    Content->setObjectName("Content");
    cboSelection = new QComboBox(Content);
    cboSelection->setObjectName("cboSelection");
    cboSelection->addItems({QStringLiteral("Clear All"), QStringLiteral("Select All"),
                            QStringLiteral("Invert Selection")});
    for (std::size_t i = 0; i < ReportWhat.size(); ++i) {
        ReportWhat[i] = new QCheckBox(QString::fromLatin1(kSectionCaptions[i]), Content);
        ReportWhat[i]->setObjectName(QStringLiteral("ReportWhat(%1)").arg(i));
    }
    Headings = new QGroupBox(QStringLiteral("Report Headings"));
    Headings->setObjectName("Headings");
    for (std::size_t i = 0; i < Text1.size(); ++i) {
        Text1[i] = new QLineEdit(Headings);
        Text1[i]->setObjectName(QStringLiteral("Text1(%1)").arg(i));
    }
    Text2 = new QLineEdit(Headings);
    Text2->setObjectName("Text2");
    // AddOkCancelHelp fills in the three button pointers, which Connect needs for OkCmd.
    buttonRow_ =
        AddOkCancelHelp(this, help::Customize, OkCmd, CancelCmd, HelpCmd,
                        {.ok = "OkCmd", .cancel = "CancelCmd", .help = "HelpCmd"}, Qt::Horizontal);
}

void Customize::LayOut() {
    auto* cl = new QGridLayout(Content);
    AddLabelledRow(cl, 0, QStringLiteral("&Selection :"), cboSelection);
    // Boxes 0 to 11 fill rows 1 to 6 in two columns: box 5 goes to row 3, column 1.
    for (int i = 0; i < 12; ++i)
        cl->addWidget(ReportWhat[static_cast<std::size_t>(i)], 1 + i / 2, i % 2);
    // Box 12 spans both columns below the others, so kReportWhatBoxes must be at least 13.
    cl->addWidget(ReportWhat[12], 8, 0, 1, 2);
    auto* reportPage = new QWidget(TabStrip1);
    (new QVBoxLayout(reportPage))->addWidget(Content);
    TabStrip1->addTab(reportPage, QStringLiteral("Report"));

    auto* hl = new QGridLayout(Headings);
    QWidget* above = nullptr;
    for (int row = 0; const HeadingField& f : kHeadingOrder) {
        QLineEdit* box = f.index < 0 ? Text2 : Text1[static_cast<std::size_t>(f.index)];
        box->setMinimumWidth(260);
        AddLabelledRow(hl, row++, QString::fromLatin1(f.label), box);
        if (above) setTabOrder(above, box);  // Tab goes down the fields as they stand
        above = box;
    }
    auto* headingsPage = new QWidget(TabStrip1);
    (new QVBoxLayout(headingsPage))->addWidget(Headings);
    TabStrip1->addTab(headingsPage, QStringLiteral("Headings"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TabStrip1);
    layout->addLayout(buttonRow_);
}

void Customize::Connect() {
    for (QLineEdit* box : Text1) SelectAllOnFocus(box);
    SelectAllOnFocus(Text2);
    // Combo entries map to SectionCommand by position. Read takes the boxes as they are now
    // checked, so "Invert Selection" flips the current ticks, not the loaded ones.
    connect(cboSelection, &QComboBox::activated, this, [this](int entry) {
        CustomizeForm::State s = Read();
        CustomizeForm::ApplySectionCommand(s, static_cast<CustomizeForm::SectionCommand>(entry));
        for (std::size_t i = 0; i < ReportWhat.size(); ++i)
            ReportWhat[i]->setChecked(s.sections[i]);
    });
    // Only warns as soon as typing empties a heading; the text stays empty, and Ok's Validate
    // decides whether it may be stored.
    for (QLineEdit* box : Text1)
        connect(box, &QLineEdit::textEdited, this, [](const QString& text) {
            if (text.isEmpty())
                MsgBox("Zero length values are not allowed", MsgIcon::Critical, "Heading Error");
        });
    // On leaving the date field, any text that does not parse as a date is replaced with today's
    // date in short form.
    connect(Text2, &QLineEdit::editingFinished, this, [this] {
        if (!IsDate(Text2->text()))
            Text2->setText(QLocale().toString(Today(), QLocale::ShortFormat));
    });
    connect(OkCmd, &QPushButton::clicked, this, &Customize::Ok);
}

// The signal blockers keep the loading of values from firing the widgets' change signals.
void Customize::Show(const CustomizeForm::State& s) {
    for (int i = 0; i < kReportWhatBoxes; ++i) {
        const QSignalBlocker b(ReportWhat[static_cast<size_t>(i)]);
        ReportWhat[static_cast<size_t>(i)]->setChecked(s.sections[static_cast<size_t>(i)]);
    }
    for (size_t i = 0; i < 6; ++i) {
        const QSignalBlocker b(Text1[i]);
        Text1[i]->setText(Q(s.headings[i]));
    }
    const QSignalBlocker b(Text2);
    Text2->setText(ShortDateText(Q(s.date)));
}

CustomizeForm::State Customize::Read() const {
    CustomizeForm::State s = loaded_;
    for (size_t i = 0; i < ReportWhat.size(); ++i) s.sections[i] = ReportWhat[i]->isChecked();
    for (size_t i = 0; i < 6; ++i) s.headings[i] = S(Text1[i]->text());
    s.date = S(Text2->text());
    return s;
}

// A validation fault or a failed store shows a message and returns, leaving the dialog open with
// the user's input.
void Customize::Ok() {
    const CustomizeForm::State s = Read();
    if (const FormCheck fault = CustomizeForm::Validate(s)) return ShowFault(this, *fault);
    if (!WriteOrShowError([&] { CustomizeForm::Store(project_, s); })) return;
    accept();
}

}  // namespace fundara::ui
