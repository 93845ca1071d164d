/*
 * Paints a fixed 480 by 280 frameless splash picture (a sky gradient, a soil band, a strip on two
 * columns, then the product name and caption) and closes on any mouse press or key press.
 */
#include "app/ui/frmSplash.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

#include "app/Shell.h"

namespace fundara::ui {

frmSplash::frmSplash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName("frmSplash");
    setAttribute(Qt::WA_QuitOnClose, false);  // closing the splash never ends the program
    setFixedSize(480, 280);
}

void frmSplash::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0, QColor(38, 70, 110));
    sky.setColorAt(1, QColor(120, 150, 180));
    p.fillRect(rect(), sky);
    // A strip on its soil with two columns.
    const int ground = height() - 70;
    // With the 280-pixel height, ground is 210, so the soil starts at 228 and runs 70 down past
    // the bottom edge, where the widget clips it.
    p.fillRect(0, ground + 18, width(), 70, QColor(121, 96, 70));
    p.fillRect(60, ground, width() - 120, 18, QColor(190, 190, 185));
    p.fillRect(130, ground - 60, 22, 60, QColor(170, 170, 165));
    // This mirrors the left column: width minus 152 leaves 130 pixels plus the column's 22, so
    // each column stands 130 in from its own side.
    p.fillRect(width() - 152, ground - 60, 22, 60, QColor(170, 170, 165));
    p.setPen(Qt::white);
    QFont title = font();
    title.setPointSize(30);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(0, 30, width(), 60), Qt::AlignCenter, QStringLiteral("Fundara"));
    QFont sub = font();
    sub.setPointSize(11);
    p.setFont(sub);
    p.drawText(QRect(0, 90, width(), 24), Qt::AlignCenter,
               QString::fromStdString(kProductCaption).trimmed());
}

void frmSplash::mousePressEvent(QMouseEvent*) { close(); }

void frmSplash::keyPressEvent(QKeyEvent*) { close(); }

}  // namespace fundara::ui
