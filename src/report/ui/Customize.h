#pragma once
// "Customize": the report's sections and its heading texts.
#include <QDate>
#include <QDialog>
#include <array>

#include "report/CustomizeForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLayout;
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
    // OK stores into `project`.
    explicit Customize(Book& project, QWidget* parent = nullptr);
    // Opens the dialog modally on the current project; an accepted OK is a project edit.
    static void Display(QWidget* parent = nullptr);

    // The date a word that is no date turns into (today unless a test sets one).
    static void SetToday(const QDate& today);

    // "ddddd": the short date form of the default locale when the text is a date; other texts
    // unchanged.
    static QString ShortDateText(const QString& text);
    static bool IsDate(const QString& text);

private:
    void Build();
    void LayOut();
    void Connect();
    void Show(const CustomizeForm::State& s);
    CustomizeForm::State Read() const;
    void Ok();

    Book& project_;
    CustomizeForm::State loaded_;
    QTabWidget* TabStrip1;
    QGroupBox* Content;
    QGroupBox* Headings;
    QComboBox* cboSelection;
    std::array<QCheckBox*, kReportWhatBoxes> ReportWhat{};  // ReportWhat(i)
    std::array<QLineEdit*, 6> Text1{};                      // Text1(i)
    QLineEdit* Text2;
    QPushButton* OkCmd;
    QPushButton* CancelCmd;
    QPushButton* HelpCmd;
    QLayout* buttonRow_;
};

}  // namespace fundara::ui
