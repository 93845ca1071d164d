#pragma once
// Typing into widgets in Qt tests: events go through the application, so event filters and
// the propagation of ignored keys to the parents apply.
#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace fundara::test {

inline void Key(QWidget* w, int key, const QString& text = {},
                Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &release);
}

inline void Type(QWidget* w, const QString& chars) {
    for (QChar c : chars) Key(w, c.toUpper().unicode(), QString(c));
}

inline void PressEscape(QWidget* w) { Key(w, Qt::Key_Escape); }

}  // namespace fundara::test
