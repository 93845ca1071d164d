#pragma once
// The load editors' illustration (Picture1): the member's load on a beam that runs from the
// left end O to the right, with its distances measured from O. The point moment Mo is drawn
// clockwise, the sense in which the load build applies a positive Mo.
#include <QWidget>

#include "input/loads/LoadMember.h"

namespace fundara::ui {

class LoadPicture : public QWidget {
    Q_OBJECT
public:
    explicit LoadPicture(LoadKind kind, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {300, 130}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LoadKind kind_;
};

}  // namespace fundara::ui
