#include "app/ui/ReportPageView.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <cmath>

#include "app/Commands.h"
#include "report/ReportView.h"
#include "workbook/sheet/Book.h"
#include "workbook/ui/GridModel.h"
#include "workbook/ui/GridView.h"
#include "workbook/ui/SheetPrinter.h"

namespace fundara::ui {

// The background: the page and its two shadow lines are painted, not widgets, so that a page
// of any size (a long report at 400 %) can be shown.
class PageBackground : public QWidget {
public:
    using QWidget::QWidget;
    QRect page;  // pixels, in this widget
    QLine bottomShadow, rightShadow;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Dark));
        p.fillRect(page.intersected(rect().adjusted(-1, -1, 1, 1)),
                   palette().color(QPalette::Base));
        p.setPen(QPen(palette().color(QPalette::Shadow), 2));
        p.drawLine(bottomShadow);
        p.drawLine(rightShadow);
    }
};

ReportPageView::ReportPageView(Book& report, QWidget* parent) : QWidget(parent), report_(report) {
    setObjectName("ReportPageView");
    ReportView = new PageBackground(this);
    ReportView->setObjectName("ReportView");
    Report = new GridView(ReportView);
    Report->setObjectName("Report");
    Report->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Report->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Report->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    Report->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    Report->setFrameShape(QFrame::NoFrame);
    Report->SetBook(&report_);
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName("VScroll1");
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName("HScroll1");
    // The bars start at their lower limits: the page at home.
    HScroll1->setRange(static_cast<int>(-kPageHomeLeft), static_cast<int>(-kPageHomeLeft));
    VScroll1->setRange(static_cast<int>(-kPageHomeTop), static_cast<int>(-kPageHomeTop));
    lstSheet = new QListWidget(this);
    lstSheet->setObjectName("lstSheet");
    lstSheet->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstSheet->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstSheet->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    HScroll2 = new QScrollBar(Qt::Horizontal, this);
    HScroll2->setObjectName("HScroll2");
    HScroll2->setRange(1, 1);
    cmdSplitter = new QPushButton(this);
    cmdSplitter->setObjectName("cmdSplitter");
    cmdSplitter->setCursor(Qt::SplitHCursor);
    cmdSplitter->setFocusPolicy(Qt::NoFocus);
    OutOfDate = new QLabel(QString::fromLatin1(kReportOutOfDateNotice), this);
    OutOfDate->setObjectName("OutOfDate");
    OutOfDate->setMargin(6);
    OutOfDate->setAutoFillBackground(true);
    QPalette notice = OutOfDate->palette();
    notice.setColor(QPalette::Window, QColor(255, 242, 204));
    notice.setColor(QPalette::WindowText, Qt::black);
    OutOfDate->setPalette(notice);
    OutOfDate->hide();

    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { PlacePage(); });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { PlacePage(); });
    GridModel* model = Report->gridModel();
    connect(model, &GridModel::BookSelectionChanged, this, [this] { ReportChanged(false, false); });
    // The page is as wide as the widest sheet and as tall as the sheet shown: showing another
    // sheet lays the page out again (its texts need no new measure).
    connect(model, &GridModel::BookStructureChanged, this,
            [this](bool sheetSwitched) { ReportChanged(!sheetSwitched, true); });
    connect(model, &QAbstractItemModel::dataChanged, this, [this] { ReportChanged(true, true); });
    connect(lstSheet, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0) return;
        ShowSheet(row + 1);
        const QSignalBlocker b(HScroll2);
        HScroll2->setValue(row + 1);
    });
    connect(HScroll2, &QScrollBar::valueChanged, this, [this](int sheet) {
        ShowSheet(sheet);
        const QSignalBlocker b(lstSheet);
        lstSheet->setCurrentRow(sheet - 1);
    });
    connect(
        Report, &GridView::GridKeyDown, this,
        [this](GridKey& key) {
            if (key.key == Qt::Key_PageDown) {
                VScroll1->setValue(static_cast<int>(PageDown(VScroll1->value(), layout_.v)));
                key.Consume();
            } else if (key.key == Qt::Key_PageUp) {
                VScroll1->setValue(static_cast<int>(PageUp(VScroll1->value(), layout_.v)));
                key.Consume();
            }
        },
        Qt::DirectConnection);
    connect(Report, &GridView::GridMouseUp, this, [this](const GridMouse& m) {
        if (m.button == Qt::RightButton) emit quickMenuRequested(m.globalPos);
    });
    ReportView->installEventFilter(this);
    cmdSplitter->installEventFilter(this);
    lstSheet->installEventFilter(this);
    ShowReport(false);
}

ReportPageView::~ReportPageView() { Report->SetBook(nullptr); }

std::int64_t ReportPageView::ToTwips(int pixels) const {
    return std::llround(pixels * 1440.0 / logicalDpiX());
}

int ReportPageView::ToPixels(std::int64_t twips) const {
    return static_cast<int>(std::llround(static_cast<double>(twips) * logicalDpiX() / 1440.0));
}

void ReportPageView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ReSizeControls();
}

void ReportPageView::ReSizeControls() {
    const QScopedValueRollback<bool> laying(laying_, true);
    // The notice, when shown, stands above the page across the whole view.
    const int noticeHeight = OutOfDate->isVisible() ? OutOfDate->sizeHint().height() : 0;
    OutOfDate->setGeometry(0, 0, width(), noticeHeight);
    ReportLayoutInput in;
    in.freeArea = {0, ToTwips(noticeHeight), ToTwips(width()), ToTwips(height() - noticeHeight)};
    in.hScrollHeight = ToTwips(HScroll1->sizeHint().height());
    in.vScrollWidth = ToTwips(VScroll1->sizeHint().width());
    in.listWidth = listWidth_;
    in.splitterWidth = 75;
    in.stepperWidth = 375;
    // The texts are measured again only after a change of the report; the sheets' widths
    // after one of the zoom too. Walking the sheets shows none of them.
    const double zoom = GetZoom();
    if (textStale_ || zoom != widthZoom_) {
        const GridModel::NoticeHold hold(Report->gridModel());
        if (textStale_) textRight_ = FitReportColumns(report_, ShownTextWidth());
        bookWidth_ = GetBookWidth(report_);
        widthZoom_ = zoom;
        textStale_ = false;
    }
    in.textRight = std::llround(static_cast<double>(textRight_) * zoom / 100.0);
    in.pageWidth = bookWidth_;
    // The report lies kReportInset down in the page: the page reaches as far below its last
    // row, as its width keeps room right of the rightmost text.
    in.pageHeight = GetSheetShownHeight(report_, logicalDpiY()) + 2 * kReportInset;
    layout_ = LayOutReport(in);

    auto rect = [this](const TwipRect& r, std::int64_t w, std::int64_t h) {
        return QRect(ToPixels(r.left), ToPixels(r.top), ToPixels(w), ToPixels(h));
    };
    const ReportLayout& l = layout_;
    ReportView->setGeometry(rect(l.background, l.background.width, l.background.height));
    HScroll1->setGeometry(rect(l.hScroll1, l.hScroll1.width, l.hScroll1.height));
    VScroll1->setGeometry(rect(l.vScroll1, l.vScroll1.width, l.vScroll1.height));
    lstSheet->setGeometry(rect(l.list, l.list.width, 255));
    HScroll2->setGeometry(rect(l.hScroll2, 375, 210));
    cmdSplitter->setGeometry(rect(l.splitter, 75, 225));
    HScroll2->raise();

    // The bars keep their values, held into the new ranges; the page stands where they say.
    const QSignalBlocker bh(HScroll1), bv(VScroll1);
    HScroll1->setRange(static_cast<int>(l.h.min), static_cast<int>(std::max(l.h.min, l.h.max)));
    HScroll1->setPageStep(static_cast<int>(l.h.large));
    HScroll1->setSingleStep(static_cast<int>(l.h.small));
    VScroll1->setRange(static_cast<int>(l.v.min), static_cast<int>(std::max(l.v.min, l.v.max)));
    VScroll1->setPageStep(static_cast<int>(l.v.large));
    VScroll1->setSingleStep(static_cast<int>(l.v.small));
    PlacePage();
}

void ReportPageView::SetZoom(int zoom) {
    {
        // A zoom changes no text's measure: no change of the report for the view.
        const QScopedValueRollback<bool> laying(laying_, true);
        const GridModel::NoticeHold hold(Report->gridModel());
        SetReportZoom(zoom);
    }
    ReSizeControls();
}

void ReportPageView::PlacePage() {
    const TwipRect page = PageAt(layout_, HScroll1->value(), VScroll1->value());
    ReportView->page =
        QRect(ToPixels(page.left), ToPixels(page.top), ToPixels(page.width), ToPixels(page.height));
    const TwipLine b = BottomShadow(page), r = RightShadow(page);
    ReportView->bottomShadow =
        QLine(ToPixels(b.x1), ToPixels(b.y1), ToPixels(b.x2), ToPixels(b.y2));
    ReportView->rightShadow = QLine(ToPixels(r.x1), ToPixels(r.y1), ToPixels(r.x2), ToPixels(r.y2));
    // The report lies in the page at (300, 300) with the page's size; the grid covers the part
    // of it the page and the background show and scrolls to the part hidden above and left.
    const QRect report(ToPixels(page.left + kReportInset), ToPixels(page.top + kReportInset),
                       ToPixels(page.width), ToPixels(page.height));
    // The page holds the report: what lies beyond its edges is not shown.
    const QRect visible = report.intersected(ReportView->page).intersected(ReportView->rect());
    if (visible.isEmpty()) {
        Report->hide();
    } else {
        Report->setGeometry(visible);
        Report->setVisible(shown_);
        Report->horizontalScrollBar()->setValue(visible.left() - report.left());
        Report->verticalScrollBar()->setValue(visible.top() - report.top());
    }
    ReportView->update();
}

void ReportPageView::ShowReport(bool show) {
    shown_ = show;
    for (QWidget* w : {static_cast<QWidget*>(ReportView), static_cast<QWidget*>(Report),
                       static_cast<QWidget*>(VScroll1), static_cast<QWidget*>(HScroll1),
                       static_cast<QWidget*>(lstSheet), static_cast<QWidget*>(HScroll2),
                       static_cast<QWidget*>(cmdSplitter)})
        w->setVisible(show);
    OutOfDate->setVisible(show && outOfDate_);
    ReSizeControls();
}

void ReportPageView::ShowOutOfDate(bool outOfDate) {
    if (outOfDate == outOfDate_) return;
    outOfDate_ = outOfDate;
    OutOfDate->setVisible(shown_ && outOfDate_);
    ReSizeControls();
}

bool ReportPageView::HasSheets() const { return lstSheet->count() > 0; }

void ReportPageView::ShowSheet(int sheet) {
    if (sheet < 1 || sheet > report_.SheetCount()) return;
    report_.SetCurrentSheet(sheet);
}

void ReportPageView::SetSheetList(const std::vector<std::string>& names) {
    {
        const QSignalBlocker b1(lstSheet), b2(HScroll2);
        lstSheet->clear();
        for (const std::string& n : names) lstSheet->addItem(QString::fromStdString(n));
        HScroll2->setRange(1, std::max<int>(1, static_cast<int>(names.size())));
        HScroll2->setValue(1);
    }
    FollowCurrentSheet();
}

void ReportPageView::SelectSheetEntries(const std::vector<int>& entries) {
    const QSignalBlocker b(lstSheet), b2(HScroll2);
    lstSheet->clearSelection();
    for (int e : entries)
        if (QListWidgetItem* item = lstSheet->item(e)) item->setSelected(true);
    if (entries.empty() || !lstSheet->item(entries.front())) return;
    lstSheet->setCurrentRow(entries.front(), QItemSelectionModel::Current);
    HScroll2->setValue(entries.front() + 1);
}

void ReportPageView::FollowCurrentSheet() {
    const int sheet = report_.CurrentSheet();
    if (sheet > lstSheet->count()) return;  // the list is not this report's (yet)
    const QSignalBlocker b(lstSheet), b2(HScroll2);
    HScroll2->setValue(sheet);
    // The entry of the sheet shown, alone selected; entries the user picked for printing
    // stay while the sheet shown is their current one.
    if (lstSheet->currentRow() != sheet - 1)
        lstSheet->setCurrentRow(sheet - 1, QItemSelectionModel::ClearAndSelect);
}

void ReportPageView::ReportChanged(bool texts, bool layout) {
    if (laying_) return;
    textStale_ = textStale_ || texts;
    layoutWanted_ = layoutWanted_ || layout;
    if (settlePending_) return;
    settlePending_ = true;
    // Once the change is over: a report being built or a loop over its sheets switches the
    // current sheet many times before it settles.
    QTimer::singleShot(0, this, [this] {
        settlePending_ = false;
        FollowCurrentSheet();
        if (layoutWanted_ && shown_) ReSizeControls();
        layoutWanted_ = false;
    });
}

std::vector<int> ReportPageView::SelectedSheetEntries() const {
    std::vector<int> entries;
    for (int i = 0; i < lstSheet->count(); ++i)
        if (lstSheet->item(i)->isSelected()) entries.push_back(i);
    return entries;
}

bool ReportPageView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ReportView && event->type() == QEvent::MouseButtonRelease) {
        auto* m = static_cast<QMouseEvent*>(event);
        // Over the page's margins outside the report, nothing.
        if (m->button() == Qt::RightButton && !ReportView->page.contains(m->position().toPoint()))
            emit quickMenuRequested(m->globalPosition().toPoint());
    } else if (watched == cmdSplitter) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: dragging_ = true; return true;
        case QEvent::MouseMove:
            if (dragging_) {
                const auto* m = static_cast<QMouseEvent*>(event);
                const std::int64_t left =
                    DragSplitter(ToTwips(cmdSplitter->x()), ToTwips(m->position().toPoint().x()),
                                 ToTwips(window()->width()));
                cmdSplitter->move(ToPixels(left), cmdSplitter->y());
            }
            return true;
        case QEvent::MouseButtonRelease:
            dragging_ = false;
            listWidth_ = ListWidthAfterSplitter(ToTwips(cmdSplitter->x()), 75);
            ReSizeControls();
            return true;
        default: break;
        }
    } else if (watched == lstSheet) {
        if (event->type() == QEvent::FocusIn)
            emit statusText(QStringLiteral(
                "To select more than one page press shift key while pressing Up or Down keys."));
        else if (event->type() == QEvent::FocusOut)
            emit statusText(QStringLiteral("Ready."));
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace fundara::ui
