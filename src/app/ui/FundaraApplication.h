#pragma once
// The program's application object: every event is delivered through AtEventBoundary, so a
// failure no handler caught is shown once instead of ending the program.
#include <QApplication>

#include "app/EventBoundary.h"

namespace fundara::ui {

class FundaraApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        return AtEventBoundary([&] { return QApplication::notify(receiver, event); });
    }
};

}  // namespace fundara::ui
