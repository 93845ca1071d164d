/*
 * Turns toolbar button numbers into icon names and renders each named SVG from the resources into
 * a QIcon. Every icon gets a normal image and a greyed disabled image at each of four square
 * sizes, so Qt can pick the nearest size instead of scaling one bitmap.
 */
#include "app/ui/ToolbarIcons.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <array>

namespace fundara::ui {

namespace {

// Button i shows drawing i - 1; separators and the placeholder have none.
constexpr std::array<const char*, 21> kDrawings = {"",
                                                   "new",
                                                   "open",
                                                   "save",
                                                   "",
                                                   "print",
                                                   "report",
                                                   "",
                                                   "material",
                                                   "sections",
                                                   "supports",
                                                   "springs",
                                                   "",
                                                   "point-load",
                                                   "uniform-load",
                                                   "trapezoidal-load",
                                                   "pressure-load",
                                                   "",
                                                   "diagrams",
                                                   "units",
                                                   "wizard"};

// Square pixel sizes rendered for every icon, each in both the normal and the disabled state.
constexpr std::array<int, 4> kSizes = {16, 24, 32, 48};

// Grey of the same lightness, lifted toward white and half transparent.
QImage Disabled(const QImage& normal) {
    QImage img = normal.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        // After the ARGB32 conversion each pixel is one 32-bit QRgb, so a scan line can be read as
        // an array of them.
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // Black (grey 0) becomes 128 and white (255) stays 255, so every shade lands in
            // 128..255. Alpha is halved, e.g. 255 becomes 127.
            const int grey = 128 + qGray(line[x]) / 2;
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) / 2);
        }
    }
    return img;
}

}  // namespace

QString ToolbarIconName(int index) {
    // index counts from 1: 1 gives the empty first entry and 2 gives "new". Outside 1..21 the name
    // is empty.
    if (index < 1 || index > static_cast<int>(kDrawings.size())) return {};
    return QString::fromLatin1(kDrawings[static_cast<size_t>(index - 1)]);
}

QIcon ToolbarIcon(const QString& name) {
    const QString file = QStringLiteral(":/icons/%1.svg").arg(name);
    // An empty name, a missing resource or an SVG that Qt cannot parse each yields a null icon.
    if (name.isEmpty() || !QFile::exists(file)) return {};
    QSvgRenderer svg(file);
    if (!svg.isValid()) return {};
    QIcon icon;
    for (int size : kSizes) {
        QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter painter(&img);
        // Rendering with no target rectangle fills the whole image, so the drawing is scaled to
        // each size.
        svg.render(&painter);
        painter.end();
        icon.addPixmap(QPixmap::fromImage(img), QIcon::Normal);
        // The disabled image is derived from the rendered one, so both states show the same
        // drawing.
        icon.addPixmap(QPixmap::fromImage(Disabled(img)), QIcon::Disabled);
    }
    return icon;
}

}  // namespace fundara::ui
