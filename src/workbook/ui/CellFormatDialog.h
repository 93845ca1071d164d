#pragma once
// The spreadsheet component's cell-format dialog: the number format and the alignment of the
// selection of a book's current sheet, on two pages.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QTabWidget;

namespace fundara {
class Book;
}

namespace fundara::ui {

class CellFormatDialog : public QDialog {
    Q_OBJECT
public:
    enum Page { NumberPage = 1, AlignmentPage = 2 };
    CellFormatDialog(Book& book, Page page, QWidget* parent = nullptr);
    // ShowFormatDialog: opens the dialog at a page; OK applies, Cancel changes nothing.
    static void Display(Book& book, Page page, QWidget* parent = nullptr);

private:
    void Apply();

    Book& book_;
    QTabWidget* Pages;
    QListWidget* Formats;
    QLineEdit* Pattern;
    QComboBox* Horizontal;
    QComboBox* Vertical;
    QCheckBox* Wrap;
};

}  // namespace fundara::ui
