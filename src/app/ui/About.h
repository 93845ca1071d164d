/*
 * Declares the About dialog, which its static Display shows modally.
 */
#pragma once
// Help > About.
#include <QDialog>

namespace fundara::ui {

class About : public QDialog {
    Q_OBJECT
public:
    explicit About(QWidget* parent = nullptr);
    static void Display(QWidget* parent = nullptr);
};

}  // namespace fundara::ui
