#pragma once
// Formats of cells and the view and print settings of a sheet: plain data kept with the
// sheet and saved with the book. Nothing here needs a printer or a window.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fundara {

// A block of cells, rows before columns, from 1, r1 <= r2 and c1 <= c2.
struct CellRange {
    int r1 = 1, c1 = 1, r2 = 1, c2 = 1;
    int Rows() const { return r2 - r1 + 1; }
    int Cols() const { return c2 - c1 + 1; }
    bool Contains(int r, int c) const { return r >= r1 && r <= r2 && c >= c1 && c <= c2; }
    friend bool operator==(const CellRange&, const CellRange&) = default;
};

// Colours as 0x00BBGGRR.
using Color = std::uint32_t;

struct Font {
    std::string name = "Arial";
    int sizeTwentieths = 200;  // size in 1/20 of a point (10 pt)
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    Color color = 0;
    bool outline = false;
    bool shadow = false;
    friend bool operator==(const Font&, const Font&) = default;
};

// Horizontal alignment of a cell.
enum HAlign : int {
    HAlignGeneral = 1,  // numbers right, texts left
    HAlignLeft = 2,
    HAlignCenter = 3,
    HAlignRight = 4,
    HAlignFill = 5,
    HAlignJustify = 6,
    HAlignCenterAcross = 7,
};

// Vertical alignment of a cell.
enum VAlign : int {
    VAlignTop = 1,
    VAlignCenter = 2,
    VAlignBottom = 3,
};

struct Alignment {
    int horizontal = HAlignGeneral;
    bool wrap = false;
    int vertical = VAlignBottom;
    int orientation = 0;  // 0 horizontal text; other values turn it
    friend bool operator==(const Alignment&, const Alignment&) = default;
};

// Line styles of a cell border.
enum BorderStyle : int {
    BorderNone = 0,
    BorderThin = 1,
    BorderMedium = 2,
    BorderDashed = 3,
    BorderDotted = 4,
    BorderThick = 5,
    BorderDouble = 6,
};

// The borders of one cell.
struct Borders {
    int left = BorderNone, right = BorderNone, top = BorderNone, bottom = BorderNone;
    Color leftColor = 0, rightColor = 0, topColor = 0, bottomColor = 0;
    friend bool operator==(const Borders&, const Borders&) = default;
};

// The borders of a selection as one reading: the styles of its first cell, its shading
// and one colour (the left border's).
struct SelectionBorders {
    int left = BorderNone, right = BorderNone, top = BorderNone, bottom = BorderNone;
    int shade = 0;  // 0 none, 1 shaded
    Color color = 0;
};

// The complete format of one cell.
struct CellFormat {
    std::string numberFormat = "General";
    Font font;
    Alignment alignment;
    Borders borders;
    int shade = 0;  // 0 none, 1 shaded
    friend bool operator==(const CellFormat&, const CellFormat&) = default;
};

// Print settings of a sheet. Margins in inches.
struct PrintSettings {
    std::string header;
    std::string footer;
    double topMargin = 0.75;
    double bottomMargin = 0.75;
    double leftMargin = 0.5;
    double rightMargin = 0.5;
    bool centerHorizontally = false;
    bool centerVertically = false;
    bool gridLines = false;
    bool blackAndWhite = false;
    bool landscape = false;   // orientation: false portrait, true landscape
    std::string printTitles;  // rows or columns repeated on every page, e.g. "$1:$3"
    int scalePercent = 100;
    bool fitToPages = false;
    int pagesHigh = 1;
    int pagesWide = 1;
    bool rowHeadings = false;     // print the row headings
    bool columnHeadings = false;  // print the column headings
    bool leftToRight = false;     // page order: across, then down
    std::string printArea;        // "" the used area
    friend bool operator==(const PrintSettings&, const PrintSettings&) = default;
};

// The scaling part of the print settings.
struct PrintScale {
    int scalePercent = 100;
    bool fitToPages = false;
    int pagesHigh = 1;
    int pagesWide = 1;
};

// How a sheet shows on the screen.
struct ViewSettings {
    int zoomPercent = 100;
    bool gridLines = true;
    bool rowHeadings = true;
    bool columnHeadings = true;
    bool formulas = false;   // show formulas instead of their values
    bool zeroValues = true;  // show zero values
    friend bool operator==(const ViewSettings&, const ViewSettings&) = default;
};

}  // namespace fundara
