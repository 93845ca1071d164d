#include "report/ui/Customize.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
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
#include "workbook/ui/FormRoutines.h"

namespace fundara::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

std::optional<QDate>& injectedToday() {
    static std::optional<QDate> d;
    return d;
}

QDate Today() { return injectedToday() ? *injectedToday() : QDate::currentDate(); }

std::optional<QDate> ParseDate(const QString& text) {
    const QLocale locale;
    const QString t = text.trimmed();
    for (const QString& format :
         {locale.dateFormat(QLocale::ShortFormat), locale.dateFormat(QLocale::LongFormat),
          QStringLiteral("yyyy-MM-dd"), QStringLiteral("M/d/yyyy")}) {
        QDate d = QDate::fromString(t, format);
        // Two-digit years of the short form belong to the century the locale means.
        if (d.isValid() && format.count(QLatin1Char('y')) == 2 && d.year() < 1930)
            d = d.addYears(100);
        if (d.isValid()) return d;
    }
    return std::nullopt;
}

// Text1's labels in the order the fields stand in the frame; Text2 stands fourth.
struct HeadingField {
    int index;  // Text1 index, -1 Text2
    const char* label;
};
constexpr HeadingField kHeadingOrder[] = {
    {0, "&Company Name :"}, {1, "&Project :"}, {4, "&File No. :"},         {-1, "&Date :"},
    {2, "&Location :"},     {3, "&Subject :"}, {5, "&Engineer initials :"}};

}  // namespace

void Customize::SetToday(const QDate& today) {
    injectedToday() = today.isValid() ? std::optional<QDate>(today) : std::nullopt;
}

bool Customize::IsDate(const QString& text) { return ParseDate(text).has_value(); }

QString Customize::ShortDateText(const QString& text) {
    const std::optional<QDate> d = ParseDate(text);
    return d ? QLocale().toString(*d, QLocale::ShortFormat) : text;
}

Customize::Customize(Book& project, QWidget* parent) : QDialog(parent), project_(project) {
    setObjectName("Customize");
    setWindowTitle(QStringLiteral("Customize"));
    setModal(true);
    TabStrip1 = new QTabWidget(this);
    TabStrip1->setObjectName("TabStrip1");

    auto* reportPage = new QWidget(TabStrip1);
    auto* content = new QGroupBox(QStringLiteral("Select Sections"), reportPage);
    content->setObjectName("Content");
    cboSelection = new QComboBox(content);
    cboSelection->setObjectName("cboSelection");
    cboSelection->addItems({QStringLiteral("Clear All"), QStringLiteral("Select All"),
                            QStringLiteral("Invert Selection")});
    auto* cl = new QGridLayout(content);
    auto* selLabel = new QLabel(QStringLiteral("&Selection :"), content);
    selLabel->setBuddy(cboSelection);
    cl->addWidget(selLabel, 0, 0);
    cl->addWidget(cboSelection, 0, 1);
    for (int i = 0; i < kReportWhatBoxes; ++i) {
        auto* box =
            new QCheckBox(QString::fromLatin1(kSectionCaptions[static_cast<size_t>(i)]), content);
        box->setObjectName(QStringLiteral("ReportWhat(%1)").arg(i));
        ReportWhat[static_cast<size_t>(i)] = box;
        if (i < 12)
            cl->addWidget(box, 1 + i / 2, i % 2);
        else
            cl->addWidget(box, 8, 0, 1, 2);
    }
    (new QVBoxLayout(reportPage))->addWidget(content);
    TabStrip1->addTab(reportPage, QStringLiteral("Report"));

    auto* headingsPage = new QWidget(TabStrip1);
    auto* headings = new QGroupBox(QStringLiteral("Report Headings"), headingsPage);
    headings->setObjectName("Headings");
    auto* hl = new QFormLayout(headings);
    for (int i = 0; i < 6; ++i) {
        Text1[static_cast<size_t>(i)] = new QLineEdit(headings);
        Text1[static_cast<size_t>(i)]->setObjectName(QStringLiteral("Text1(%1)").arg(i));
    }
    Text2 = new QLineEdit(headings);
    Text2->setObjectName("Text2");
    for (const HeadingField& f : kHeadingOrder) {
        QLineEdit* box = f.index < 0 ? Text2 : Text1[static_cast<size_t>(f.index)];
        box->setMinimumWidth(260);
        SelectAllOnFocus(box);
        hl->addRow(QString::fromLatin1(f.label), box);
    }
    (new QVBoxLayout(headingsPage))->addWidget(headings);
    TabStrip1->addTab(headingsPage, QStringLiteral("Headings"));

    OkCmd = new QPushButton(QStringLiteral("OK"), this);
    OkCmd->setObjectName("OkCmd");
    OkCmd->setDefault(true);
    CancelCmd = new QPushButton(QStringLiteral("Cancel"), this);
    CancelCmd->setObjectName("CancelCmd");
    HelpCmd = new QPushButton(QStringLiteral("Help"), this);
    HelpCmd->setObjectName("HelpCmd");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkCmd);
    buttons->addWidget(CancelCmd);
    buttons->addWidget(HelpCmd);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TabStrip1);
    layout->addLayout(buttons);

    connect(cboSelection, &QComboBox::activated, this, [this](int entry) {
        CustomizeState s = Read();
        ApplySectionCommand(s, static_cast<SectionCommand>(entry));
        for (int i = 0; i < kReportWhatBoxes; ++i)
            ReportWhat[static_cast<size_t>(i)]->setChecked(s.sections[static_cast<size_t>(i)]);
    });
    for (QLineEdit* box : Text1)
        connect(box, &QLineEdit::textEdited, this, [](const QString& text) {
            if (text.isEmpty())
                MsgBox("Zero length values are not allowed", MsgIcon::Critical, "Heading Error");
        });
    connect(Text2, &QLineEdit::editingFinished, this, [this] {
        if (!IsDate(Text2->text()))
            Text2->setText(QLocale().toString(Today(), QLocale::ShortFormat));
    });
    connect(OkCmd, &QPushButton::clicked, this, &Customize::Ok);
    connect(CancelCmd, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpCmd, &QPushButton::clicked, this, [] { ShowHelp(help::Customize); });

    loaded_ = LoadCustomize(project_);
    Show(loaded_);
}

void Customize::Display(QWidget* parent) {
    Customize dialog(RurururDataBook(), parent);
    dialog.exec();
}

void Customize::Show(const CustomizeState& s) {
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

CustomizeState Customize::Read() const {
    CustomizeState s = loaded_;
    for (size_t i = 0; i < kSectionCaptions.size(); ++i) s.sections[i] = ReportWhat[i]->isChecked();
    for (size_t i = 0; i < 6; ++i) s.headings[i] = Text1[i]->text().toStdString();
    s.date = Text2->text().toStdString();
    return s;
}

void Customize::Ok() {
    if (StoreCustomize(project_, Read())) accept();
}

}  // namespace fundara::ui
