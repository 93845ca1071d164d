#pragma once
// "Replace" (and "Find"): finds text in the cells of a grid and replaces it, cell by cell or
// all at once. The search itself is GridSearch; this is its window.
#include <QDialog>

#include "workbook/GridSearch.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fundara::ui {

class GridView;

class Replace : public QDialog {
    Q_OBJECT
public:
    explicit Replace(QWidget* parent = nullptr);

    // The find dialog over the grid's selection (the replace controls hidden; "Replace..."
    // brings them): shown modally while the grid is disabled, unless the selection starts
    // beyond the used cells.
    static void Find(GridView& grid);
    // The same as the replace dialog.
    static void Search(GridView& grid);

    SearchOptions Read() const;

private:
    static void Open(GridView& grid, bool findOnly);
    void ShowReplaceControls(bool shown);
    void FindNext();
    void ReplaceNext();
    void ReplaceEvery();

    GridSearch search_;
    bool findOnly_ = false;
    QComboBox* Combo1;
    QLineEdit* FindWhat;
    QLabel* Label2;
    QLineEdit* ReplaceWith;
    QCheckBox* MatchCase;
    QCheckBox* EntireCell;
    QPushButton* FindNextCmd;
    QPushButton* ReplaceCmd;
    QPushButton* ReplaceAllCmd;
    QPushButton* CloseCmd;
    QPushButton* HelpCmd;
};

}  // namespace fundara::ui
