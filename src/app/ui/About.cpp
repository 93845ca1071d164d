/*
 * Builds the modal About dialog: a standard computer icon at 48×48 beside a column of labels (bold
 * title, platform line, description, licence notice) set between two sunken rules, with an OK
 * button below that accepts. Display builds the dialog on the stack and runs it with exec, so it
 * lives only for that call.
 */
#include "app/ui/About.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace fundara::ui {

About::About(QWidget* parent) : QDialog(parent) {
    setObjectName("About");
    setWindowTitle(QStringLiteral("About Fundara"));
    setModal(true);
    auto* image = new QLabel(this);
    image->setObjectName("Image1");
    image->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));
    // Each label is parented to the dialog, so it is deleted with the dialog; the object name lets
    // it be found by name.
    auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        return l;
    };
    QLabel* title = label("Label1", QStringLiteral("Korvane - Fundara Version 4.6"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    QLabel* platform = label("Label2", QStringLiteral(" for Linux"));
    QLabel* notice =
        label("Label3", QStringLiteral("Analysis and design of combined concrete rurururs."));
    QLabel* rights = label(
        "Label4", QStringLiteral("Use is subject to the licence that came with the program."));
    // Each call makes a new frame because one widget can sit in a layout only once, so the two
    // rules need two calls.
    auto line = [this] {
        auto* f = new QFrame(this);
        f->setFrameShape(QFrame::HLine);
        f->setFrameShadow(QFrame::Sunken);
        return f;
    };
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName("Command1");
    // As the default button, OK is pressed by Enter anywhere in the dialog and closes it through
    // accept.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(title);
    texts->addWidget(platform);
    texts->addWidget(line());
    texts->addWidget(notice);
    texts->addWidget(rights);
    texts->addWidget(line());
    auto* top = new QHBoxLayout;
    top->addWidget(image, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

void About::Display(QWidget* parent) {
    About box(parent);
    box.exec();
}

}  // namespace fundara::ui
