#pragma once
// The mouse pointer's position on the screen, read and set: the window system's pointer in the
// program; tests, whose offscreen platform has none, install one of their own.
#include <QCursor>
#include <QPoint>

namespace fundara::ui {

class ScreenPointer {
public:
    virtual ~ScreenPointer() = default;
    virtual QPoint Pos() const { return QCursor::pos(); }
    virtual void SetPos(const QPoint& pos) { QCursor::setPos(pos); }
};

}  // namespace fundara::ui
