// Storage of one sheet: sparse rows of cells and block formats.
#include "workbook/sheet/BookImpl.h"

#include <algorithm>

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

namespace {

// Below this many records, or this many reads since the last change, the records are
// simply visited in order.
constexpr std::size_t kIndexMinRecords = 32;
constexpr int kReadsBeforeIndex = 16;
// A record lying across more bands than this goes to the next level of the index, so
// that the index stays within a small multiple of the number of records.
constexpr std::size_t kMaxBandsPerRecord = 32;

// Record numbers by bands of rows (or columns): the band edges are the edges of the
// records, so that a record covers a band whole or not at all.
struct Bands {
    std::vector<int> starts;             // first row (column) of each band, ascending
    std::vector<std::uint32_t> offsets;  // band i holds ids[offsets[i], offsets[i + 1])
    std::vector<std::uint32_t> ids;      // record numbers, ascending within a band

    // Indexes the records of `subset` (ascending) along rows (or columns); the records
    // across too many bands are left in `rest`.
    void Build(const std::vector<FormatRecord>& recs, const std::vector<std::uint32_t>& subset, bool rows,
               std::vector<std::uint32_t>& rest) {
        auto lo = [&](std::uint32_t i) { return rows ? recs[i].area.r1 : recs[i].area.c1; };
        auto hi = [&](std::uint32_t i) { return rows ? recs[i].area.r2 : recs[i].area.c2; };
        for (std::uint32_t i : subset) {
            starts.push_back(lo(i));
            starts.push_back(hi(i) + 1);
        }
        std::sort(starts.begin(), starts.end());
        starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
        auto band = [&](int x) {
            return static_cast<std::size_t>(std::lower_bound(starts.begin(), starts.end(), x) - starts.begin());
        };
        std::vector<std::uint32_t> count(starts.size() + 1, 0);
        std::vector<std::uint32_t> kept;
        for (std::uint32_t i : subset) {
            std::size_t b0 = band(lo(i)), b1 = band(hi(i) + 1);
            if (b1 - b0 > kMaxBandsPerRecord) {
                rest.push_back(i);
                continue;
            }
            kept.push_back(i);
            for (std::size_t b = b0; b < b1; ++b) ++count[b + 1];
        }
        offsets.assign(count.size(), 0);
        for (std::size_t b = 1; b < count.size(); ++b) offsets[b] = offsets[b - 1] + count[b];
        ids.resize(offsets.back());
        std::vector<std::uint32_t> fill(offsets.begin(), offsets.end() - 1);
        for (std::uint32_t i : kept)
            for (std::size_t b = band(lo(i)), b1 = band(hi(i) + 1); b < b1; ++b) ids[fill[b]++] = i;
    }

    // The records of the band holding x.
    std::pair<const std::uint32_t*, const std::uint32_t*> At(int x) const {
        auto it = std::upper_bound(starts.begin(), starts.end(), x);
        if (it == starts.begin()) return {nullptr, nullptr};
        std::size_t b = static_cast<std::size_t>(it - starts.begin()) - 1;
        return {ids.data() + offsets[b], ids.data() + offsets[b + 1]};
    }
};

}  // namespace

// Records of few row bands by rows, of many row bands but few column bands by columns,
// the rest (large blocks) listed.
struct FormatIndex {
    Bands byRow, byCol;
    std::vector<std::uint32_t> rest;

    explicit FormatIndex(const std::vector<FormatRecord>& recs) {
        std::vector<std::uint32_t> all(recs.size()), tall;
        for (std::size_t i = 0; i < recs.size(); ++i) all[i] = static_cast<std::uint32_t>(i);
        byRow.Build(recs, all, true, tall);
        byCol.Build(recs, tall, false, rest);
    }
};

CellFormat FormatList::At(int r, int c) const {
    CellFormat f;
    if (!index_) {
        if (recs_.size() < kIndexMinRecords || ++reads_ < kReadsBeforeIndex) {
            for (const FormatRecord& rec : recs_)
                if (rec.area.Contains(r, c)) rec.patch.ApplyTo(f);
            return f;
        }
        index_ = std::make_shared<const FormatIndex>(recs_);
    }
    std::vector<std::uint32_t> hits;
    auto [r0, r1] = index_->byRow.At(r);
    for (const std::uint32_t* p = r0; p != r1; ++p)
        if (recs_[*p].area.c1 <= c && c <= recs_[*p].area.c2) hits.push_back(*p);
    auto [c0, c1] = index_->byCol.At(c);
    for (const std::uint32_t* p = c0; p != c1; ++p)
        if (recs_[*p].area.r1 <= r && r <= recs_[*p].area.r2) hits.push_back(*p);
    for (std::uint32_t i : index_->rest)
        if (recs_[i].area.Contains(r, c)) hits.push_back(i);
    std::sort(hits.begin(), hits.end());  // the order the records apply in
    for (std::uint32_t i : hits) recs_[i].patch.ApplyTo(f);
    return f;
}

CellFormat SheetData::FormatAt(int r, int c) const { return formats.At(r, c); }

}  // namespace fundara::sheet
