#pragma once
// "Customize": the report's sections and its heading texts.
#include <QDate>
#include <QDialog>
#include <array>

#include "report/ReportCustomization.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace fundara {
class Book;
}

namespace fundara::ui {

class Customize : public QDialog {
    Q_OBJECT
public:
    explicit Customize(Book& project, QWidget* parent = nullptr);
    static void Display(QWidget* parent = nullptr);

    // The date a word that is no date turns into (today unless a test sets one).
    static void SetToday(const QDate& today);

    // "ddddd": the short date form of the default locale when the text is a date; other texts
    // unchanged.
    static QString ShortDateText(const QString& text);
    static bool IsDate(const QString& text);

private:
    void Show(const CustomizeState& s);
    CustomizeState Read() const;
    void Ok();

    Book& project_;
    CustomizeState loaded_;
    QTabWidget* TabStrip1;
    QComboBox* cboSelection;
    std::array<QCheckBox*, kReportWhatBoxes> ReportWhat{};
    std::array<QLineEdit*, 6> Text1{};
    QLineEdit* Text2;
    QPushButton* OkCmd;
    QPushButton* CancelCmd;
    QPushButton* HelpCmd;
};

}  // namespace fundara::ui
