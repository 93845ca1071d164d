#pragma once
// The x-coordinate viewer's drawing: a ruler in the standard length unit over a plot of every
// candidate node position (section ends, locations of interest, interval points, supports),
// one row of coloured dots per kind. Both are display lists in twips, x = 0 lying 120 twips in
// from the left edge of the ruler and the plot, y growing downward; the window draws them.
#include <cstdint>
#include <string>
#include <vector>

namespace fundara {

class Book;

struct XCoordPlot {
    struct Rgb {
        std::uint8_t r = 0, g = 0, b = 0;
        friend bool operator==(const Rgb&, const Rgb&) = default;
    };
    // A line from (x1, y1) to (x2, y2).
    struct Line {
        double x1, y1, x2, y2;
        Rgb color;
    };
    // A text whose printed width is centred on x, its top at y.
    struct Label {
        std::string text;
        double x, y;
    };
    // A filled circle.
    struct Dot {
        double x, y;
        Rgb color;
    };

    static constexpr int kViewWidth = 3675;   // the viewing area as the window opens
    static constexpr int kOriginTwips = 120;  // x = 0 from the left edge
    static constexpr int kRulerHeight = 270;
    static constexpr int kPlotHeight = 1050;
    static constexpr int kTwipsPerUnit = 1500;  // twips per PlotScale length units
    static constexpr double kDotRadius = 40;
    static constexpr Rgb kBlack{0, 0, 0};
    static constexpr Rgb kRed{255, 0, 0};
    static constexpr Rgb kDarkRed{192, 0, 0};  // the legend's "Sections"
    static constexpr Rgb kYellow{255, 255, 0};
    static constexpr Rgb kGreen{0, 255, 0};
    static constexpr Rgb kBlue{0, 0, 255};

    // A length in single precision: one beyond its range becomes infinite (and is then drawn
    // as 0).
    static float AsSingle(double length);

    // Length units per 1500 twips: 1 up to a length of 100; else the smallest multiple of 5
    // with length / scale below 100 in single precision. A length that is not finite counts
    // as 0.
    static float ScaleFor(float length);

    // Chooses PlotScale and the width and draws the ruler for a rururur `length` long (in the
    // standard length unit); a length that is not finite is drawn as 0. viewWidth is the
    // viewing area's width in twips.
    void DrawRuler(float length, int viewWidth = kViewWidth);
    // The dots: the left end, then every row of the position list of `calc`'s first sheet
    // (A x, B kind), in list order. Rows of another kind, or whose plot x is not finite, are
    // skipped.
    void DrawEachPoint(const Book& calc);
    // Collects the positions of the project (CollectXCoordinates) into CalcBook and draws
    // them.
    void DrawEachPoint();

    // The model x at plot x (twips) as the mouse read-out shows it ("0.0000") and as the
    // arrow keys' read-out shows it ("0.000").
    std::string MouseText(double plotX) const;
    std::string KeyText(double plotX) const;

    float PlotScale = 1;
    int Width = kViewWidth;  // of the ruler and the plot, twips
    std::vector<Line> RulerLines;
    std::vector<Label> RulerLabels;
    std::vector<Dot> Dots;
};

// The position list's kinds as the plot draws them: the row's centre y and the dot colour.
struct XCoordRow {
    int kind;
    double y;
    XCoordPlot::Rgb color;
};
const std::vector<XCoordRow>& XCoordRows();

}  // namespace fundara
