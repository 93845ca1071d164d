#include "analysis/ui/frmSpring.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "workbook/common/NumberText.h"

namespace fundara::ui {

namespace {

QLabel* IconLabel(QWidget* parent, QStyle::StandardPixmap icon) {
    auto* label = new QLabel(parent);
    label->setObjectName("Picture");
    label->setPixmap(parent->style()->standardIcon(icon).pixmap(32, 32));
    label->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    return label;
}

QLabel* TextLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

// Close hides the form (Escape too, through QDialog): the form and its state stay.
QPushButton* CloseButton(QDialog* form) {
    auto* button = new QPushButton(QStringLiteral("Close"), form);
    button->setObjectName("CmdClose");
    button->setDefault(true);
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
    dontShowAgain_ = new QCheckBox(
        QStringLiteral("Click check box to avoid displaying this warning again."), this);
    dontShowAgain_->setObjectName("Check1");
    close_ = CloseButton(this);

    auto* top = new QHBoxLayout;
    top->addWidget(IconLabel(this, QStyle::SP_MessageBoxWarning));
    top->addWidget(text, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(dontShowAgain_, 1);
    bottom->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom);
    setMinimumWidth(420);
}

void frmSpring::Display() {
    if (dontShowAgain_->isChecked()) return;
    close_->setFocus();
    exec();
}

void frmSpring::ClearDontShowAgain() { dontShowAgain_->setChecked(false); }

frmSpring2::frmSpring2(QWidget* parent) : QDialog(parent) {
    setObjectName("frmSpring2");
    setWindowTitle(QStringLiteral("Model Error"));
    setModal(true);
    combination_ = TextLabel(this, "Label2", QString());
    close_ = CloseButton(this);

    auto* texts = new QVBoxLayout;
    texts->addWidget(
        TextLabel(this, "Label1", QStringLiteral("All Springs were removed. Rururur is unstable.")));
    texts->addWidget(combination_);
    auto* top = new QHBoxLayout;
    top->addWidget(IconLabel(this, QStyle::SP_MessageBoxCritical));
    top->addLayout(texts, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom);
    setMinimumWidth(320);
}

void frmSpring2::Display(std::int32_t combination) {
    combination_->setText(QString::fromStdString("Load Combination No : " + NumToText(combination)));
    close_->setFocus();
    exec();
}

}  // namespace fundara::ui
