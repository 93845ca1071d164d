/*
 * A modal page setup dialog for the report: header and footer texts, four margins, print options,
 * fit-to-pages, pages wide and high, scale, and whether the settings apply to this page or the
 * whole document. The constructor builds the widgets, lays them out, wires OK, then loads the
 * report's current settings through PageSetupForm and shows them. The nine text fields are indexed
 * by PageSetupForm::Field, and Show and Read move a State to and from the widgets by those
 * indexes. Ok validates and stores into the report. Display then copies the settings into the
 * project and commits a print-settings edit.
 */
#include "report/ui/PageSetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "report/ReportBook.h"
#include "workbook/common/Error.h"
#include "workbook/common/HelpContext.h"
#include "workbook/common/Platform.h"
#include "workbook/common/ProgramState.h"
#include "workbook/ui/FormRoutines.h"

namespace fundara::ui {

namespace {

using F = PageSetupForm;

}  // namespace

// Load runs after Build, because Show writes into the widgets it creates.
PageSetup::PageSetup(Book& report, QWidget* parent) : QDialog(parent), report_(report) {
    Build();
    LayOut();
    connect(Command1, &QPushButton::clicked, this, &PageSetup::Ok);
    Show(F::Load(report_));
}

void PageSetup::Display(QWidget* parent) {
    PageSetup dialog(ReportBook(), parent);
    if (dialog.exec() != QDialog::Accepted) return;
    // Runs only after Ok stored into the report successfully, so the project takes settings the
    // report already holds.
    StorePageSetup();
    CommitProjectEdit(ProjectEdit::PrintSettings);
}

void PageSetup::Build() {
    setObjectName("PageSetup");
    setWindowTitle(QStringLiteral("Page Setup"));
    setModal(true);
    // Captions are listed in Field enumerator order, since Text[f] and Label[f] are indexed by the
    // same f.
    const char* labels[F::FieldCount] = {"Hea&der",     "&Footer",     "&Top",
                                         "&Bottom",     "&Left",       "&Right",
                                         "Pages &Wide", "P&ages High", "&Scale"};
    for (int f = 0; f < F::FieldCount; ++f) {
        Text[f] = new QLineEdit(this);
        Text[f]->setObjectName(Q(F::FieldName(static_cast<F::Field>(f))));
        Label[f] = Caption(this, QString::fromLatin1(labels[f]), Text[f]);
    }
    // Header, Footer and Pages Wide are left out, so focusing them does not select their text.
    for (int f : {F::Top, F::Bottom, F::Left, F::Right, F::PagesHigh, F::Scale})
        SelectAllOnFocus(Text[f]);
    const char* checks[4] = {"Center Hori&zontal", "Center &Vertically", "Print &Grid Lines",
                             "Print Blac&k and White"};
    // Check box i is state.options[i] in Show and Read, so this order fixes the meaning of each
    // option.
    for (int i = 0; i < 4; ++i) {
        Check1[i] = new QCheckBox(QString::fromLatin1(checks[i]), this);
        Check1[i]->setObjectName(QStringLiteral("Check1(%1)").arg(i));
    }
    Check2 = new QCheckBox(QStringLiteral("Fit To Pag&e(s)"), this);
    Check2->setObjectName("Check2");
    cboApply = new QComboBox(this);
    cboApply->setObjectName("cboApply");
    cboApply->addItem(QStringLiteral("This Page"));
    cboApply->addItem(QStringLiteral("Whole Document"));
    applyLabel_ = Caption(this, QStringLiteral("Apply To:"), cboApply);
    buttonColumn_ = AddOkCancelHelp(this, help::PageSetup, Command1, Command2, Command3);
}

void PageSetup::LayOut() {
    auto* margins = new QGroupBox(QStringLiteral("&Margins"), this);
    auto* ml = new QGridLayout(margins);
    // Relies on Top to Right being consecutive enumerators: i = 0 to 3 gives Top and Bottom on row
    // 0 and Left and Right on row 1, each label followed by its field.
    for (int f = F::Top; f <= F::Right; ++f) {
        const int i = f - F::Top;
        ml->addWidget(Label[f], i / 2, (i % 2) * 2);
        ml->addWidget(Text[f], i / 2, (i % 2) * 2 + 1);
    }
    auto* options = new QGroupBox(QStringLiteral("&Print Options"), this);
    auto* ol = new QVBoxLayout(options);
    for (QCheckBox* check : Check1) ol->addWidget(check);

    auto* scale = new QGroupBox(QStringLiteral("Scale"), this);
    auto* sl = new QGridLayout(scale);
    sl->addWidget(Check2, 0, 0, 1, 3);
    sl->addWidget(Label[F::PagesWide], 1, 0);
    sl->addWidget(Text[F::PagesWide], 1, 1);
    sl->addWidget(Label[F::PagesHigh], 2, 0);
    sl->addWidget(Text[F::PagesHigh], 2, 1);
    sl->addWidget(Label[F::Scale], 3, 0);
    sl->addWidget(Text[F::Scale], 3, 1);
    // A percent sign after the Scale field.
    sl->addWidget(new QLabel(QStringLiteral("%"), scale), 3, 2);

    auto* texts = new QGridLayout;
    texts->addWidget(Label[F::Header], 0, 0);
    texts->addWidget(Text[F::Header], 0, 1);
    texts->addWidget(Label[F::Footer], 1, 0);
    texts->addWidget(Text[F::Footer], 1, 1);
    auto* middle = new QHBoxLayout;
    auto* leftColumn = new QVBoxLayout;
    leftColumn->addWidget(margins);
    leftColumn->addWidget(options);
    middle->addLayout(leftColumn);
    middle->addWidget(scale, 0, Qt::AlignTop);
    auto* apply = new QHBoxLayout;
    apply->addWidget(applyLabel_);
    apply->addWidget(cboApply, 1);
    auto* main = new QVBoxLayout;
    main->addLayout(texts);
    main->addLayout(middle);
    main->addLayout(apply);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(main, 1);
    layout->addLayout(buttonColumn_);

    // Tab order: the fields first, in the order Validate checks them, then the rest.
    for (int f = 1; f < F::FieldCount; ++f) setTabOrder(Text[f - 1], Text[f]);
}

// Blocking signals keeps the loading of values from firing change handlers.
void PageSetup::Show(const PageSetupForm::State& state) {
    for (int f = 0; f < F::FieldCount; ++f) {
        const QSignalBlocker block(Text[f]);
        Text[f]->setText(Q(state.text[static_cast<std::size_t>(f)]));
    }
    for (int i = 0; i < 4; ++i) {
        const QSignalBlocker block(Check1[i]);
        Check1[i]->setChecked(state.options[static_cast<std::size_t>(i)]);
    }
    const QSignalBlocker b1(Check2), b2(cboApply);
    Check2->setChecked(state.fitToPages);
    // The enum value is used directly as the combo index, so the items must stand in enum order.
    cboApply->setCurrentIndex(static_cast<int>(state.applyTo));
}

PageSetupForm::State PageSetup::Read() const {
    F::State s;
    for (int f = 0; f < F::FieldCount; ++f)
        s.text[static_cast<std::size_t>(f)] = S(Text[f]->text());
    for (int i = 0; i < 4; ++i) s.options[static_cast<std::size_t>(i)] = Check1[i]->isChecked();
    s.fitToPages = Check2->isChecked();
    // Any other index, including -1 when nothing is selected, reads as ThisPage.
    s.applyTo = cboApply->currentIndex() == static_cast<int>(F::Apply::WholeDocument)
                    ? F::Apply::WholeDocument
                    : F::Apply::ThisPage;
    return s;
}

void PageSetup::Ok() {
    const F::State s = Read();
    // A fault leaves the dialog open for correction.
    if (const FormCheck fault = F::Validate(s)) return ShowFault(this, *fault);
    // On failure what was applied stays; the dialog stays open.
    if (!WriteOrShowError([&] { F::Store(report_, s); })) return;
    accept();
}

}  // namespace fundara::ui
