#include "workbook/ui/SheetPrinter.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <vector>

#include "workbook/SpreadFunc.h"
#include "workbook/common/Error.h"
#include "workbook/common/Platform.h"
#include "workbook/sheet/Paginator.h"
#include "workbook/ui/GridModel.h"
#include "workbook/ui/GridView.h"

namespace fundara::ui {

const char* const kPdfDestination = "Print to File (PDF)";

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kPad = 30;             // twips between a text and the edge of its cell
constexpr int kHeaderTwentieths = 200;  // header and footer in 10 pt
constexpr int kSpillScan = 64;          // columns searched for a text spilling into a page

// Fonts in twips: the painter draws in twips, so a size of n/20 pt is n units.
QFont PrintFont(const Font& font) {
    QFont f(QString::fromStdString(font.name));
    f.setPixelSize(std::max(1, font.sizeTwentieths));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeout);
    return f;
}

QPen EdgePen(int style, const QColor& color) {
    QPen pen(color);
    pen.setCapStyle(Qt::SquareCap);
    switch (style) {
    case BorderMedium: pen.setWidthF(20); break;
    case BorderThick: pen.setWidthF(30); break;
    case BorderDashed:
        pen.setWidthF(10);
        pen.setStyle(Qt::DashLine);
        break;
    case BorderDotted:
        pen.setWidthF(10);
        pen.setStyle(Qt::DotLine);
        break;
    default: pen.setWidthF(10); break;
    }
    return pen;
}

void DrawEdge(QPainter& p, int style, const QColor& color, QLineF line, QPointF outward) {
    if (style == BorderNone) return;
    p.setPen(EdgePen(style, color));
    p.drawLine(line);
    if (style == BorderDouble) p.drawLine(line.translated(outward * 20));
}

// A row or column as it is placed in the printed block, at 100 %.
struct Placed {
    int index;
    double pos;
    double size;
};

// The title band (when the page repeats it) and then the page's band, end to end; hidden
// rows or columns (size 0) take no room.
template <typename Size>
std::vector<Placed> Place(const Band* titles, const Band& band, Size size) {
    std::vector<Placed> out;
    double pos = 0;
    auto add = [&](const Band& b) {
        for (int i = b.first; i <= b.last; ++i) {
            const int extent = size(i);
            if (extent <= 0) continue;
            out.push_back({i, pos, static_cast<double>(extent)});
            pos += extent;
        }
    };
    if (titles) add(*titles);
    add(band);
    return out;
}

std::vector<Placed> PlaceColumns(const SheetLayout& L, const PrintPage& page) {
    return Place(page.titleCols ? &L.titleCols : nullptr, page.cols,
                 [&L](int c) { return L.ColWidth(c); });
}

std::vector<Placed> PlaceRows(const SheetLayout& L, const PrintPage& page) {
    return Place(page.titleRows ? &L.titleRows : nullptr, page.rows,
                 [&L](int r) { return L.RowHeight(r); });
}

struct Look {
    QString text;
    CellFormat format;
    CellValue::Kind kind = CellValue::Kind::Blank;
    double number = 0;
    bool blank = true;
};

Look CellLookOf(const Book& b, int r, int c, const ViewSettings& view) {
    Look look;
    look.format = b.GetCellFormat(r, c);
    if (b.GetCellType(r, c) == CellType::Blank) return look;
    look.blank = false;
    const CellValue v = b.Value(r, c);
    look.kind = v.kind;
    look.number = v.number;
    if (!(!view.zeroValues && v.IsNumber() && v.number == 0))
        look.text = QString::fromStdString(b.DisplayText(r, c));
    return look;
}

Qt::Alignment AlignmentOf(const Look& look) {
    CellLook cl;
    cl.format = look.format;
    cl.kind = look.kind;
    return cl.QtAlignment();
}

void DrawHeaderFooter(QPainter& p, const HeaderFooter& hf, const QRectF& band) {
    if (hf.Empty()) return;
    Font f;
    f.sizeTwentieths = kHeaderTwentieths;
    p.setFont(PrintFont(f));
    p.setPen(Qt::black);
    const int v = Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip;
    p.drawText(band, Qt::AlignLeft | v, QString::fromStdString(hf.left));
    p.drawText(band, Qt::AlignHCenter | v, QString::fromStdString(hf.center));
    p.drawText(band, Qt::AlignRight | v, QString::fromStdString(hf.right));
}

// The nearest entry left of the page's columns, when it is a text spilling into them: the part
// that reaches this page, over the blank cells at the start of the page's columns.
void DrawSpilledIn(QPainter& p, const Book& b, const SheetLayout& L, const PrintPage& page,
                   const std::vector<Placed>& cols, const std::vector<Look>& looks,
                   const Placed& row, const ViewSettings& view, bool bw,
                   std::vector<bool>& noLineAfter) {
    const auto start = static_cast<std::size_t>(
        std::find_if(cols.begin(), cols.end(),
                     [&page](const Placed& c) { return c.index >= page.cols.first; }) -
        cols.begin());
    if (start == cols.size() || !looks[start].blank) return;
    double x = cols[start].pos;  // the left edge of the column reached, walking left
    const int stop = std::max(L.area.c1, page.cols.first - kSpillScan);
    for (int c = page.cols.first - 1; c >= stop; --c) {
        x -= L.ColWidth(c);
        if (b.GetCellType(row.index, c) == CellType::Blank) continue;
        const Look look = CellLookOf(b, row.index, c, view);
        const Qt::Alignment align = AlignmentOf(look);
        if (look.kind != CellValue::Kind::Text || look.format.alignment.wrap ||
            look.text.isEmpty() || (align & Qt::AlignRight) || L.ColWidth(c) == 0)
            return;
        const QFont font = PrintFont(look.format.font);
        const double textWidth = QFontMetricsF(font).horizontalAdvance(look.text);
        double left = x + kPad;
        if (align & Qt::AlignHCenter) left = x + L.ColWidth(c) / 2.0 - textWidth / 2;
        const double end = left + textWidth + kPad;
        std::size_t k = start;
        double clipRight = cols[start].pos;
        while (k < cols.size() && looks[k].blank && clipRight < end) {
            clipRight = cols[k].pos + cols[k].size;
            if (k > start) noLineAfter[k - 1] = true;
            ++k;
        }
        if (clipRight <= cols[start].pos) return;
        p.save();
        p.setClipRect(QRectF(cols[start].pos, row.pos, clipRight - cols[start].pos, row.size),
                      Qt::IntersectClip);
        p.setFont(font);
        p.setPen(bw ? QColor(Qt::black) : ToQColor(look.format.font.color));
        p.drawText(QRectF(left, row.pos, textWidth, row.size),
                   static_cast<int>((align & Qt::AlignVertical_Mask) | Qt::AlignLeft) |
                       Qt::TextSingleLine | Qt::TextDontClip,
                   look.text);
        p.restore();
        return;
    }
}

// A text of a row laid out as it is drawn: spilled over blank neighbours on the page (and,
// when openRight, on past the page's last column), where its ink ends.
struct LaidText {
    QString text;
    QFont font;
    Qt::Alignment align;
    bool wrap = false;
    QRectF clip;
    QRectF textRect;
    double end = 0;
    std::size_t first = 0, last = 0;  // the columns it covers (last may be past the page's)
};

LaidText LayOutText(const std::vector<Placed>& cols, const std::vector<Look>& looks, std::size_t i,
                    const Placed& row, bool openRight) {
    const std::size_t nc = cols.size();
    const Look& look = looks[i];
    LaidText t;
    t.text = look.text;
    t.font = PrintFont(look.format.font);
    t.align = AlignmentOf(look);
    t.wrap = look.format.alignment.wrap;
    t.first = t.last = i;
    const QRectF cell(cols[i].pos, row.pos, cols[i].size, row.size);
    const QFontMetrics fm(t.font);
    t.clip = cell;
    t.textRect = cell.adjusted(kPad, 0, -kPad, 0);
    const double need = fm.horizontalAdvance(t.text) + 2 * kPad;
    if (!t.wrap && need > cell.width()) {
        if (look.kind == CellValue::Kind::Number) {
            t.text = FitNumberText(look.number, t.text, look.format.numberFormat, fm,
                                   static_cast<int>(cell.width() - 2 * kPad));
        } else if (look.kind == CellValue::Kind::Text) {
            // Over the blank neighbours on the page, as the grid spills it.
            constexpr int kOpen = 1 << 24;  // the room past the page's last column
            const QRect at(static_cast<int>(cols[i].pos), static_cast<int>(row.pos),
                           static_cast<int>(cols[i].size), static_cast<int>(row.size));
            const TextSpill spill = SpillText(
                at, static_cast<int>(i), static_cast<int>(nc + (openRight ? 1 : 0)),
                static_cast<int>(std::ceil(need)), static_cast<int>(kPad), t.align, [&](int j) {
                    const auto k = static_cast<std::size_t>(j);
                    if (k == nc) return kOpen;
                    return looks[k].blank ? static_cast<int>(cols[k].size) : -1;
                });
            t.first = static_cast<std::size_t>(spill.first);
            t.last = static_cast<std::size_t>(spill.last);
            const double right = t.last == nc ? cols.back().pos + cols.back().size + kOpen
                                              : cols[t.last].pos + cols[t.last].size;
            t.clip = QRectF(cols[t.first].pos, row.pos, right - cols[t.first].pos, row.size);
            t.textRect = QRectF(spill.textRect);
        }
    }
    const double advance =
        std::min(QFontMetricsF(t.font).horizontalAdvance(t.text), t.textRect.width());
    if (t.align & Qt::AlignRight)
        t.end = t.textRect.right();
    else if (t.align & Qt::AlignHCenter)
        t.end = t.textRect.center().x() + advance / 2;
    else
        t.end = t.textRect.left() + advance;
    return t;
}

// Nothing follows the page's columns in this row.
bool OpenRight(const Book& b, int row, const PrintPage& page) {
    return page.cols.last >= b.ColLimit() ||
           b.GetCellType(row, page.cols.last + 1) == CellType::Blank;
}

// How far left the heading's right block is drawn on a page, and the column it starts at.
struct HeadingShift {
    std::size_t from = 0;
    double by = 0;
};

// A heading text running past the printable edge (room) moves the block of cells it ends
// (from the first of the filled cells before it) left until it ends there, not past the end of
// the heading texts left of that block.
HeadingShift ShiftHeading(const Book& b, const PrintPage& page, const std::vector<Placed>& cols,
                          const std::vector<Placed>& rows, int headingRows, double room,
                          const ViewSettings& view) {
    const std::size_t nc = cols.size();
    HeadingShift shift{nc, 0};
    std::vector<std::vector<LaidText>> texts;
    std::vector<std::vector<Look>> rowLooks;
    double over = 0;
    for (const Placed& row : rows) {
        if (row.index > headingRows) continue;
        std::vector<Look> looks(nc);
        for (std::size_t i = 0; i < nc; ++i)
            looks[i] = CellLookOf(b, row.index, cols[i].index, view);
        const bool open = OpenRight(b, row.index, page);
        std::vector<LaidText> laid(nc);
        for (std::size_t i = 0; i < nc; ++i) {
            if (looks[i].text.isEmpty()) continue;
            laid[i] = LayOutText(cols, looks, i, row, open);
            if (laid[i].end <= room) continue;
            std::size_t start = i;
            while (start > 0 && !looks[start - 1].blank) --start;
            shift.from = std::min(shift.from, start);
            over = std::max(over, laid[i].end - room);
        }
        texts.push_back(std::move(laid));
        rowLooks.push_back(std::move(looks));
    }
    if (shift.from == nc) return shift;
    double leftEnd = 0;
    for (std::size_t r = 0; r < texts.size(); ++r)
        for (std::size_t i = 0; i < shift.from; ++i)
            if (!rowLooks[r][i].text.isEmpty())
                leftEnd = std::max(leftEnd, std::min(texts[r][i].end, texts[r][i].clip.right()));
    shift.by = std::max(0.0, std::min(over, cols[shift.from].pos - leftEnd));
    return shift;
}

// The heading's first headingRows rows are drawn whole on the page they start on: past the
// page's last column to the printable edge, their right block moved left to end there, and
// never spilled onto a page across.
void DrawCells(QPainter& p, const Book& b, const SheetLayout& L, const PrintPage& page,
               const PrintSettings& ps, int headingRows) {
    const std::vector<Placed> cols = PlaceColumns(L, page);
    const std::vector<Placed> rows = PlaceRows(L, page);
    if (cols.empty() || rows.empty()) return;
    const double s = L.scalePercent / 100.0;
    const double roomW = (L.paperWidth - L.marginLeft - L.marginRight) / s;
    const double roomH = (L.paperHeight - L.marginTop - L.marginBottom) / s;
    const double blockW = cols.back().pos + cols.back().size;
    const double blockH = rows.back().pos + rows.back().size;
    const bool bw = ps.blackAndWhite;
    const ViewSettings view = b.View();
    // The printable right edge, from the block's left.
    const double edge = (L.paperWidth - L.marginRight - page.x) / s;
    const HeadingShift shift = ShiftHeading(b, page, cols, rows, headingRows, edge, view);

    p.save();
    p.translate(page.x, page.y);
    p.scale(s, s);
    const QRectF blockClip(0, 0, std::min(blockW, roomW), std::min(blockH, roomH));
    const QRectF headingClip(0, 0, std::max(0.0, edge), std::min(blockH, roomH));

    const std::size_t nc = cols.size();
    std::vector<Look> looks(nc);
    for (const Placed& row : rows) {
        const int r = row.index;
        const bool heading = r <= headingRows;
        p.setClipRect(heading ? headingClip : blockClip);
        for (std::size_t i = 0; i < nc; ++i) looks[i] = CellLookOf(b, r, cols[i].index, view);
        // Where a cell is drawn: the heading's right block moved left.
        auto dx = [&](std::size_t i) { return heading && i >= shift.from ? -shift.by : 0.0; };

        // Shading.
        if (!bw)
            for (std::size_t i = 0; i < nc; ++i)
                if (looks[i].format.shade)
                    p.fillRect(QRectF(cols[i].pos + dx(i), row.pos, cols[i].size, row.size),
                               GridModel::ShadeColor());

        // Texts; a text too wide spills over blank neighbours on the page.
        const bool open = heading && OpenRight(b, r, page);
        std::vector<bool> noLineAfter(nc, false);
        for (std::size_t i = 0; i < nc; ++i) {
            const Look& look = looks[i];
            if (look.text.isEmpty()) continue;
            const LaidText t = LayOutText(cols, looks, i, row, open);
            for (std::size_t j = t.first; j < t.last && j < nc; ++j) noLineAfter[j] = true;
            p.save();
            p.setClipRect(t.clip.translated(dx(i), 0), Qt::IntersectClip);
            p.setFont(t.font);
            p.setPen(bw ? QColor(Qt::black) : ToQColor(look.format.font.color));
            p.drawText(t.textRect.translated(dx(i), 0),
                       static_cast<int>(t.align) | (t.wrap ? Qt::TextWordWrap : Qt::TextSingleLine),
                       t.text);
            p.restore();
        }

        if (!heading) DrawSpilledIn(p, b, L, page, cols, looks, row, view, bw, noLineAfter);

        // Grid lines at the right and bottom of every cell (and the block's left and top).
        if (ps.gridLines) {
            QPen pen(bw ? QColor(Qt::black) : QColor(0xC0, 0xC0, 0xC0));
            pen.setWidthF(5);
            p.setPen(pen);
            const double y2 = row.pos + row.size;
            p.drawLine(QLineF(0, y2, blockW, y2));
            if (row.pos == 0) p.drawLine(QLineF(0, 0, blockW, 0));
            p.drawLine(QLineF(0, row.pos, 0, y2));
            for (std::size_t i = 0; i < nc; ++i) {
                if (noLineAfter[i]) continue;
                const double x = cols[i].pos + cols[i].size;
                p.drawLine(QLineF(x, row.pos, x, y2));
            }
        }

        // Borders.
        for (std::size_t i = 0; i < nc; ++i) {
            const Borders& e = looks[i].format.borders;
            if (e.left == BorderNone && e.right == BorderNone && e.top == BorderNone &&
                e.bottom == BorderNone)
                continue;
            const double x1 = cols[i].pos + dx(i), x2 = x1 + cols[i].size, y1 = row.pos,
                         y2 = y1 + row.size;
            auto color = [&](Color c) { return bw ? QColor(Qt::black) : ToQColor(c); };
            DrawEdge(p, e.left, color(e.leftColor), QLineF(x1, y1, x1, y2), QPointF(-1, 0));
            DrawEdge(p, e.right, color(e.rightColor), QLineF(x2, y1, x2, y2), QPointF(1, 0));
            DrawEdge(p, e.top, color(e.topColor), QLineF(x1, y1, x2, y1), QPointF(0, -1));
            DrawEdge(p, e.bottom, color(e.bottomColor), QLineF(x1, y2, x2, y2), QPointF(0, 1));
        }
    }
    p.restore();
}

QPageLayout LayoutFor(const SheetLayout& L) {
    const bool landscape = L.paperWidth > L.paperHeight;
    const double w = std::min(L.paperWidth, L.paperHeight) / kTwipsPerInch;
    const double h = std::max(L.paperWidth, L.paperHeight) / kTwipsPerInch;
    return QPageLayout(QPageSize(QSizeF(w, h), QPageSize::Inch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

// Gives the device's next page the sheet's paper and orientation. A printer in the middle of
// a job other than a PDF file (the preview) keeps its page: true when the page then lies the
// other way, and the drawing must be turned.
bool TurnPage(QPagedPaintDevice& device, const SheetLayout& L, bool started) {
    const QPageLayout want = LayoutFor(L);
    bool canChange = true;
    if (started)
        if (auto* printer = dynamic_cast<QPrinter*>(&device))
            canChange =
                printer->paintEngine() && printer->paintEngine()->type() == QPaintEngine::Pdf;
    if (canChange && !device.pageLayout().isEquivalentTo(want)) device.setPageLayout(want);
    return device.pageLayout().orientation() != want.orientation();
}

std::vector<int> SelectedSheets(const Book& book) {
    std::vector<int> sheets;
    for (int i = 1; i <= book.SheetCount(); ++i)
        if (book.SheetSelected(i)) sheets.push_back(i);
    return sheets;
}

std::unique_ptr<PrinterSeam>& installedSeam() {
    static std::unique_ptr<PrinterSeam> seam = std::make_unique<PrinterSeam>();
    return seam;
}

// Renders into a file beside `target` and renames it over the target when complete; no
// pages, no file. `render` draws into the file it is given and returns the pages drawn.
int RenderBeside(const std::string& target, const std::function<int(const std::string&)>& render) {
    namespace fs = std::filesystem;
    fs::path part(target);
    part += ".part";
    int pages = 0;
    try {
        pages = render(part.string());
    } catch (...) {  // whatever stopped the print, its unfinished file goes
        std::error_code ec;
        fs::remove(part, ec);
        throw;
    }
    std::error_code ec;
    if (pages == 0) {
        fs::remove(part, ec);
        return 0;
    }
    fs::rename(part, target, ec);
    if (ec) {
        fs::remove(part, ec);
        throw FundaraError("Unable to write " + target + ".");
    }
    return pages;
}

// The PDF file a print to file goes to, chosen in the file dialog; "" when cancelled.
std::string ChoosePdfFile(const PrintJob& job) {
    FileDialogRequest request;
    request.save = true;
    request.flags = 2;  // the dialog asks before replacing a file
    request.title = "Print to File";
    request.filter = "PDF Files (*.pdf)|*.pdf";
    request.fileName = job.pdfName;
    const FileDialogResult r = platform::fileDialog().Show(request);
    if (r.cancelled) return {};
    std::string path = r.path;
    if (std::filesystem::path(path).extension().empty()) path += ".pdf";
    return path;
}

}  // namespace

TextWidth ShownTextWidth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return [dpi](const Font& font, const std::string& text) {
        const QString t = QString::fromStdString(text);
        const double printed = QFontMetricsF(PrintFont(font)).horizontalAdvance(t);
        const double shown =
            QFontMetricsF(ToQFont(font, 100)).horizontalAdvance(t) * kTwipsPerInch / dpi;
        return std::max(printed, shown);
    };
}

int CountPages(Book& book, const PrintJob& job) {
    const std::vector<int> sheets = SelectedSheets(book);
    KeepCurrentSheet keep(book);
    const TextWidth width = ShownTextWidth();
    int pages = 0;
    for (int s : sheets) {
        book.SetCurrentSheet(s);
        pages += static_cast<int>(
            Paginate(book, job.paperWidth, job.paperHeight, width, job.headingRows).pages.size());
    }
    return pages;
}

int RenderBook(Book& book, QPagedPaintDevice& device, const PrintJob& job) {
    const std::vector<int> sheets = SelectedSheets(book);
    KeepCurrentSheet keep(book);

    // Lay every sheet out first: a sheet that cannot be printed stops the print before a page.
    std::vector<SheetLayout> layouts;
    layouts.reserve(sheets.size());
    const TextWidth width = ShownTextWidth();
    for (int s : sheets) {
        book.SetCurrentSheet(s);
        layouts.push_back(Paginate(book, job.paperWidth, job.paperHeight, width, job.headingRows));
    }

    QPainter painter;
    int printed = 0;
    for (std::size_t k = 0; k < sheets.size(); ++k) {
        const SheetLayout& L = layouts[k];
        if (L.pages.empty()) continue;
        book.SetCurrentSheet(sheets[k]);
        const PrintSettings ps = book.PrintSetup();
        PageFields fields;
        fields.sheet = book.SheetName(sheets[k]);
        fields.pages = static_cast<int>(L.pages.size());
        fields.title = book.BookTitle();
        fields.date = job.date;
        fields.time = job.time;
        for (const PrintPage& page : L.pages) {
            const bool turned = TurnPage(device, L, printed > 0);
            if (printed == 0) {
                if (!painter.begin(&device)) throw FundaraError("The printer cannot print.");
            } else if (!device.newPage()) {
                throw FundaraError("The printer cannot print.");
            }
            painter.resetTransform();
            painter.scale(painter.device()->logicalDpiX() / kTwipsPerInch,
                          painter.device()->logicalDpiY() / kTwipsPerInch);
            if (turned) {
                // The sheet drawn turned a quarter on a page the device could not turn.
                if (L.paperWidth > L.paperHeight) {
                    painter.translate(L.paperHeight, 0);
                    painter.rotate(90);
                } else {
                    painter.translate(0, L.paperWidth);
                    painter.rotate(-90);
                }
            }
            fields.page = page.number;
            const QRectF across(L.marginLeft, 0, L.paperWidth - L.marginLeft - L.marginRight, 0);
            DrawHeaderFooter(painter, ExpandHeaderFooter(ps.header, fields),
                             QRectF(across.left(), 0, across.width(), L.marginTop));
            DrawHeaderFooter(painter, ExpandHeaderFooter(ps.footer, fields),
                             QRectF(across.left(), L.paperHeight - L.marginBottom, across.width(),
                                    L.marginBottom));
            DrawCells(painter, book, L, page, ps, job.headingRows);
            ++printed;
        }
    }
    if (painter.isActive()) painter.end();
    return printed;
}

int RenderBookToPdf(Book& book, const std::string& path, const PrintJob& job) {
    return RenderBeside(path, [&](const std::string& part) {
        QPdfWriter writer(QString::fromStdString(part));
        writer.setResolution(1200);
        writer.setCreator(QStringLiteral("Fundara"));
        writer.setTitle(QString::fromStdString(book.BookTitle()));
        return RenderBook(book, writer, job);
    });
}

bool PrinterSeam::HasPrinter() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

bool PrinterSeam::HasPrinterNamed(const std::string& name) {
    return QPrinterInfo::availablePrinterNames().contains(QString::fromStdString(name));
}

bool PrinterSeam::ExecPrintDialog(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void PrinterSeam::ExecPreview(QPrintPreviewDialog& dialog) { dialog.exec(); }

void PrinterSeam::PreparePrinter(QPrinter&) {}

PrinterSeam& printerSeam() { return *installedSeam(); }

void setPrinterSeam(std::unique_ptr<PrinterSeam> seam) {
    installedSeam() = seam ? std::move(seam) : std::make_unique<PrinterSeam>();
}

namespace {

// The job's paper, portrait, the whole page drawn on.
void SetUpPrinter(QPrinter& printer, const PrintJob& job) {
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(
        QPageSize(QSizeF(job.paperWidth / kTwipsPerInch, job.paperHeight / kTwipsPerInch),
                  QPageSize::Inch),
        QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}

}  // namespace

void PrintPages(const PrintJob& job, bool showDialog, QWidget* parent, const PageRenderer& render) {
    PrinterSeam& seam = printerSeam();
    const bool toPdf =
        job.printerName == kPdfDestination || (job.printerName.empty() && !seam.HasPrinter());
    if (!toPdf && !job.printerName.empty() && !seam.HasPrinterNamed(job.printerName))
        throw NoPrinterError();
    QPrinter printer(QPrinter::HighResolution);
    std::string file;
    if (toPdf) {
        file = ChoosePdfFile(job);
        if (file.empty()) return;
        printer.setOutputFormat(QPrinter::PdfFormat);
        SetUpPrinter(printer, job);
    } else {
        if (!job.printerName.empty())
            printer.setPrinterName(QString::fromStdString(job.printerName));
        SetUpPrinter(printer, job);
        if (showDialog) {
            if (!seam.ExecPrintDialog(printer, parent)) return;
        } else {
            seam.PreparePrinter(printer);
        }
        file = printer.outputFileName().toStdString();
        if (file.empty()) {
            render(printer);
            return;
        }
    }
    RenderBeside(file, [&](const std::string& part) {
        printer.setOutputFileName(QString::fromStdString(part));
        return render(printer);
    });
}

void PrintBook(Book& book, bool showDialog, const PrintJob& job, QWidget* parent) {
    PrintPages(job, showDialog, parent,
               [&](QPagedPaintDevice& device) { return RenderBook(book, device, job); });
}

void ShowPrintPreview(Book& book, const PrintJob& job, QWidget* parent) {
    CountPages(book, job);  // a sheet that cannot be laid out fails here, not in the preview
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer, job);
    QPrintPreviewDialog dialog(&printer, parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&book, &job](QPrinter* p) {
                         try {
                             RenderBook(book, *p, job);
                         } catch (const FundaraError&) {
                             // A sheet that cannot be laid out shows no pages.
                         }
                     });
    printerSeam().ExecPreview(dialog);
}

}  // namespace fundara::ui
