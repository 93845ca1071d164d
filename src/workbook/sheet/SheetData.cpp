// Storage of one sheet: sparse rows of cells and block formats.
#include "workbook/sheet/BookImpl.h"

namespace fundara::sheet {

const Cell* SheetData::Find(int r, int c) const {
    auto it = rows.find(r);
    if (it == rows.end()) return nullptr;
    auto jt = it->second.find(c);
    return jt == it->second.end() ? nullptr : &jt->second;
}

Cell* SheetData::Find(int r, int c) {
    auto it = rows.find(r);
    if (it == rows.end()) return nullptr;
    auto jt = it->second.find(c);
    return jt == it->second.end() ? nullptr : &jt->second;
}

void SheetData::Put(int r, int c, Cell cell) {
    if (cell.type == CellType::Blank) {
        Erase(r, c);
        return;
    }
    Row& row = rows[r];
    auto [it, added] = row.insert_or_assign(c, std::move(cell));
    (void)it;
    if (added) ++colCount[c];
}

void SheetData::Erase(int r, int c) {
    auto it = rows.find(r);
    if (it == rows.end()) return;
    if (it->second.erase(c) == 0) return;
    if (it->second.empty()) rows.erase(it);
    auto cc = colCount.find(c);
    if (cc != colCount.end() && --cc->second == 0) colCount.erase(cc);
}

void FormatPatch::ApplyTo(CellFormat& f) const {
    if (numberFormat) f.numberFormat = *numberFormat;
    if (font) f.font = *font;
    if (alignment) f.alignment = *alignment;
    if (left) f.borders.left = *left;
    if (right) f.borders.right = *right;
    if (top) f.borders.top = *top;
    if (bottom) f.borders.bottom = *bottom;
    if (leftColor) f.borders.leftColor = *leftColor;
    if (rightColor) f.borders.rightColor = *rightColor;
    if (topColor) f.borders.topColor = *topColor;
    if (bottomColor) f.borders.bottomColor = *bottomColor;
    if (shade) f.shade = *shade;
}

CellFormat SheetData::FormatAt(int r, int c) const {
    CellFormat f;
    for (const FormatRecord& rec : formats)
        if (rec.area.Contains(r, c)) rec.patch.ApplyTo(f);
    return f;
}

}  // namespace fundara::sheet
