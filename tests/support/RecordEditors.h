#pragma once
// Driving the record editors offscreen: an active dialog (so that its boxes get focus events)
// and the texts of its status-bar panels.
#include <QApplication>
#include <QDialog>
#include <QLabel>

#include "support/QtDialogs.h"

namespace fundara::test {

// Shows the dialog as the active window and lets it settle.
inline void Activate(QDialog& d) {
    d.show();
    QApplication::setActiveWindow(&d);
    QApplication::processEvents();
}

// Panel i (1 hint, 2 record caption, 3 the member's own).
inline QString Panel(const QDialog& d, int i) {
    return Child<QLabel>(d, QStringLiteral("Panel%1").arg(i).toLatin1().constData())->text();
}

}  // namespace fundara::test
