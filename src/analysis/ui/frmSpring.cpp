/*
 * Builds the two modal tension-spring notices from shared helpers: a warning with a
 * don't-show-again box, and an error about the unstable model. Both use the same icon label,
 * wrapped text and default Close button. Close and Escape both reject, which only hides the
 * dialog, so the object and Check1's tick outlive each showing. Display shows a notice through
 * exec.
 */
#include "analysis/ui/frmSpring.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "analysis/engine/SpringNotices.h"

namespace fundara::ui {

namespace {

QLabel* IconLabel(QWidget* parent, QStyle::StandardPixmap icon) {
    auto* label = new QLabel(parent);
    label->setObjectName("Picture");
    // The style's standard icon is drawn at 32×32 and top-aligned, so it sits beside the first
    // line of text however far the text wraps.
    label->setPixmap(parent->style()->standardIcon(icon).pixmap(32, 32));
    label->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    return label;
}

QLabel* TextLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // Wrapping lets long notices grow in height rather than widen the dialog past its set minimum.
    label->setWordWrap(true);
    return label;
}

// Close hides the form (Escape too, through QDialog): the form and its state stay.
QPushButton* CloseButton(QDialog* form) {
    auto* button = new QPushButton(QStringLiteral("Close"), form);
    button->setObjectName("CmdClose");
    button->setDefault(true);
    // Clicks are wired to reject rather than close, which gives the same hide-and-keep behaviour
    // as Escape.
    QObject::connect(button, &QPushButton::clicked, form, &QDialog::reject);
    return button;
}

}  // namespace

frmSpring::frmSpring(QWidget* parent) : QDialog(parent) {
    setObjectName("frmSpring");
    setWindowTitle(QStringLiteral("Warning"));
    setModal(true);
    auto* text = TextLabel(this, "Label1",
                           QStringLiteral("Spring(s) in tension will be removed. Analysis will  "
                                          "restart to account for this condition. This can cause "
                                          "instability if all the springs are removed and no "
                                          "additional supports are provided."));
    Check1 = new QCheckBox(
        QStringLiteral("Click check box to avoid displaying this warning again."), this);
    Check1->setObjectName("Check1");
    CmdClose = CloseButton(this);

    auto* top = new QHBoxLayout;
    top->addWidget(IconLabel(this, QStyle::SP_MessageBoxWarning));
    // The text gets the layout's stretch, so extra width goes to it and not to the icon.
    top->addWidget(text, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Check1, 1);
    bottom->addWidget(CmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom);
    // A floor for the width, so the wrapped warning does not become a narrow column.
    setMinimumWidth(420);
}

void frmSpring::Display() {
    // A ticked box skips the notice entirely. The tick survives between notices because the form
    // is hidden, not destroyed.
    if (Check1->isChecked()) return;
    // Enter or Space then closes the notice at once.
    CmdClose->setFocus();
    exec();
}

void frmSpring::ClearDontShowAgain() { Check1->setChecked(false); }

frmSpring2::frmSpring2(QWidget* parent) : QDialog(parent) {
    setObjectName("frmSpring2");
    setWindowTitle(QStringLiteral("Model Error"));
    setModal(true);
    // Starts empty; Display fills it before each showing.
    Label2 = TextLabel(this, "Label2", QString());
    CmdClose = CloseButton(this);

    auto* texts = new QVBoxLayout;
    texts->addWidget(TextLabel(this, "Label1",
                               QStringLiteral("All Springs were removed. Rururur is unstable.")));
    texts->addWidget(Label2);
    auto* top = new QHBoxLayout;
    top->addWidget(IconLabel(this, QStyle::SP_MessageBoxCritical));
    top->addLayout(texts, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(CmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom);
    setMinimumWidth(320);
}

void frmSpring2::Display(std::int32_t combination) {
    // Rewritten on every Display, so a reused form always names the latest combination.
    Label2->setText(QString::fromStdString(UnstableNoticeLine(combination)));
    CmdClose->setFocus();
    exec();
}

}  // namespace fundara::ui
