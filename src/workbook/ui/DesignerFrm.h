#pragma once
// The grid editor: a full-window list editor any input dialog opens on its own grid. It edits
// a copy of the list (GridEditor) with spreadsheet commands from its Edit menu (menu bar and
// right-click pop-up) and hands the list back packed when the user saves it.
#include <QDialog>

#include "workbook/GridEditor.h"

class QAction;
class QCloseEvent;
class QMenu;
class QMenuBar;
class QStatusBar;

namespace fundara::ui {

class GridView;

class DesignerFrm : public QDialog {
    Q_OBJECT
public:
    explicit DesignerFrm(QWidget* parent = nullptr);
    ~DesignerFrm() override;

    // Edits the current sheet of `grid` modally, the active cell in the caller's current
    // record. When the list was saved, rowCount receives the number of records (1 for none)
    // and currentRow the active row at save time (at most rowCount); when it was discarded
    // both keep their values. Either may be null.
    static void Display(Book& grid, int* rowCount = nullptr, int* currentRow = nullptr,
                        QWidget* parent = nullptr);

public slots:
    void reject() override;  // Esc outside an open cell editor: the edits are discarded

protected:
    void closeEvent(QCloseEvent* event) override;  // the close box
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;  // activated: the grid takes the focus

private:
    void Load(Book& grid, int* currentRow);
    void SizeToList();
    QAction* AddItem(const char* name, const char* caption, void (DesignerFrm::*handler)());
    void SetHint(const QString& itemText);
    void CloseFromCode(int result);
    bool Ready();  // the grid's open cell editor committed

    void mnuCut_Click();
    void mnuCopy_Click();
    void mnuPaste_Click();
    void mnuSelectAll_Click();
    void mnuDown_Click();
    void mnuSeries_Click();
    void mnuInsertRows_Click();
    void mnuDeleteRows_Click();
    void mnuFind_Click();
    void mnuReplace_Click();
    void mnuCloseSave_Click();
    void mnuClose_Click();

    GridEditor editor_;
    bool closingFromCode_ = false;
    QMenuBar* menuBar_;
    QMenu* mnuEdit;
    GridView* Designer;
    QStatusBar* StatusBar1;
};

}  // namespace fundara::ui
