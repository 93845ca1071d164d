#pragma once
// "Intervals and Locations...": the interval spacing and its switch, the locations of interest
// in a visible grid with its own edit menu, and their two units.
#include <QDialog>
#include <array>

#include "input/geometry/IntervalsForm.h"

class QAction;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;

namespace fundara::ui {

class GridView;

class Intervals : public QDialog {
    Q_OBJECT
public:
    // OK stores into `project`.
    explicit Intervals(Book& project, QWidget* parent = nullptr);
    ~Intervals() override;
    // Opens the dialog modally on the current project; an accepted OK is a project edit, and
    // the model positions are checked once the dialog has closed.
    static void Display(QWidget* parent = nullptr);
    // The grid's book (its working copy of the locations).
    Book& GridBook() { return state_.grid; }

private:
    void Build();
    void BuildMenu();
    void LayOut();
    void Connect();
    void Show();
    void ShowUnits();
    void ShowSpacingList();
    void Read();
    void SpacingSwitched();
    void LocationsSwitched();
    // Commits an open cell edit; false when the grid refused it.
    bool GridReady();
    void ChangeUnits();
    void EditList();
    void Ok();
    QAction* AddItem(QMenu* menu, const char* name, const char* caption,
                     void (Intervals::*handler)());
    // Runs an edit command of the menu on the grid's book (a refused one changes nothing).
    void Edit(void (Book::*command)());

    void mnuCut_Click();
    void mnuCopy_Click();
    void mnuPaste_Click();
    void mnuSelectAll_Click();
    void mnuFillDown_Click();
    void mnuFillSeries_Click();
    void mnuClearAll_Click();
    void mnuClearFormats_Click();
    void mnuClearContents_Click();
    void mnuInsRows_Click();
    void mnuDelRows_Click();
    void mnuFormatNumbers_Click();
    void mnuFormatAlingment_Click();

    Book& project_;
    IntervalsForm::State state_;
    QMenuBar* menuBar_;
    QMenu* mnuIntervals;
    QGroupBox* Frame1;  // "Interval Spacing"
    QComboBox* Spacing;
    QCheckBox* EnableSpacing;
    QGroupBox* Frame2;  // "Locations of Interest"
    QCheckBox* EnableLocation;
    GridView* F1Book1;
    std::array<QLabel*, 2> Unit{};  // Unit(0) the locations, Unit(1) the spacing; tag the parameter
    QGroupBox* Frame3;              // "Units of Measurement"
    QPushButton* ChangeCmd;
    QCheckBox* Update;
    QPushButton* Command3;  // OK
    QPushButton* Command2;  // Cancel
    QPushButton* Command1;  // Help
    QBoxLayout* buttonColumn_;
};

}  // namespace fundara::ui
