#pragma once
// The report as a page: a dark background with the page and its shadow lines, the report grid
// over the visible part of the page, two scroll bars, the sheet list with its stepper and the
// splitter. Laid out in twips by ReportLayout, shown in pixels.
#include <QWidget>
#include <string>
#include <vector>

#include "app/ReportLayout.h"

class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;

namespace fundara {
class Book;
}

namespace fundara::ui {

class GridView;
class PageBackground;

class ReportPageView : public QWidget {
    Q_OBJECT
public:
    explicit ReportPageView(Book& report, QWidget* parent = nullptr);
    ~ReportPageView() override;

    // ReSizeControls: lays the view out again for the current zoom and report.
    void ReSizeControls();
    // Shows every sheet of the report at `zoom` percent (SetReportZoom) and lays the view out
    // again; the zoom box's text is the zoom already.
    void SetZoom(int zoom);
    // ToggleReportView: shows or hides the whole view.
    void ShowReport(bool show);
    bool ReportShown() const { return shown_; }
    // The notice above the page that the input has changed since the report was built.
    void ShowOutOfDate(bool outOfDate);

    // The sheet list (FillSheetList) and its selection (the sheets File > Print prints).
    void SetSheetList(const std::vector<std::string>& names);
    void SelectSheetEntries(const std::vector<int>& entries);
    std::vector<int> SelectedSheetEntries() const;
    // The list holds the sheets of a built report.
    bool HasSheets() const;

    GridView* Grid() const { return Report; }
    const ReportLayout& Layout() const { return layout_; }

signals:
    // The right button was released over the grid or the background.
    void quickMenuRequested(const QPoint& globalPos);
    // Status-bar panel 1 text.
    void statusText(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlacePage();
    void ShowSheet(int sheet);
    // The list entry and the stepper of the sheet shown.
    void FollowCurrentSheet();
    // The report changed: once the change is over the list and the stepper follow the sheet
    // shown, and the page is laid out again when `layout` (its width and height), its texts
    // measured again first when `texts`.
    void ReportChanged(bool texts, bool layout);
    std::int64_t ToTwips(int pixels) const;
    int ToPixels(std::int64_t twips) const;

    Book& report_;
    PageBackground* ReportView;
    GridView* Report;
    QScrollBar* VScroll1;
    QScrollBar* HScroll1;
    QListWidget* lstSheet;
    QScrollBar* HScroll2;
    QPushButton* cmdSplitter;
    QLabel* OutOfDate;
    ReportLayout layout_;
    std::int64_t listWidth_ = 2000;
    bool dragging_ = false;
    bool shown_ = false;
    bool outOfDate_ = false;
    bool laying_ = false;         // in ReSizeControls, whose own sheet switches are no change
    bool settlePending_ = false;  // ReportChanged waits for the event loop
    bool layoutWanted_ = false;
    // The rightmost text's edge at 100 % (the texts are measured at 100 % whatever the zoom),
    // until the report changes; the widest sheet's width at widthZoom_.
    std::int64_t textRight_ = 0;
    std::int64_t bookWidth_ = 0;
    double widthZoom_ = 0;
    bool textStale_ = true;
};

}  // namespace fundara::ui
