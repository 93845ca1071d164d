// The formats of a sheet: the patches of its format records applied in order, and the index
// of the records by tiles that answers the format of a cell once reads outnumber changes. The
// cells themselves are in CellStore.cpp.
#include "workbook/sheet/BookImpl.h"

#include <algorithm>
#include <unordered_map>

namespace fundara::sheet {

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

// Tiles of level L are 2^(4 + 2L) rows by 2^(2 + 2L) columns; the last level holds any
// block in one tile.
constexpr int kLevels = 10;
constexpr int RowShift(int level) { return 4 + 2 * level; }
constexpr int ColShift(int level) { return 2 + 2 * level; }
// A record goes to the finest level where it lies on at most this many tiles.
constexpr long kMaxTilesPerRecord = 4;

std::uint64_t TileKey(int tileRow, int tileCol) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(tileRow)) << 32) |
           static_cast<std::uint32_t>(tileCol);
}

}  // namespace

// The record numbers by tiles of levels of growing size: a point query visits one tile
// per level, and each tile lists only records of about its own size.
struct FormatIndex {
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> tiles[kLevels];

    explicit FormatIndex(const std::vector<FormatRecord>& recs) {
        for (std::size_t i = 0; i < recs.size(); ++i) {
            const CellRange& a = recs[i].area;
            for (int level = 0; level < kLevels; ++level) {
                int tr1 = a.r1 >> RowShift(level), tr2 = a.r2 >> RowShift(level);
                int tc1 = a.c1 >> ColShift(level), tc2 = a.c2 >> ColShift(level);
                long count = static_cast<long>(tr2 - tr1 + 1) * (tc2 - tc1 + 1);
                if (count > kMaxTilesPerRecord && level + 1 < kLevels) continue;
                for (int tr = tr1; tr <= tr2; ++tr)
                    for (int tc = tc1; tc <= tc2; ++tc)
                        tiles[level][TileKey(tr, tc)].push_back(static_cast<std::uint32_t>(i));
                break;
            }
        }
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
    for (int level = 0; level < kLevels; ++level) {
        const auto& tiles = index_->tiles[level];
        if (tiles.empty()) continue;
        auto it = tiles.find(TileKey(r >> RowShift(level), c >> ColShift(level)));
        if (it == tiles.end()) continue;
        for (std::uint32_t i : it->second)
            if (recs_[i].area.Contains(r, c)) hits.push_back(i);
    }
    std::sort(hits.begin(), hits.end());  // the order the records apply in
    for (std::uint32_t i : hits) recs_[i].patch.ApplyTo(f);
    return f;
}

void FormatList::push_back(FormatRecord rec) {
    index_.reset();
    reads_ = 0;
    if (byRowBuilt_) {
        const std::pair<int, std::uint32_t> key{rec.area.r1,
                                                static_cast<std::uint32_t>(recs_.size())};
        byRow_.insert(std::upper_bound(byRow_.begin(), byRow_.end(), key), key);
    }
    recs_.push_back(std::move(rec));
}

std::vector<std::size_t> FormatList::Inside(const CellRange& area) const {
    auto inside = [&area](const CellRange& a) {
        return a.r1 >= area.r1 && a.r2 <= area.r2 && a.c1 >= area.c1 && a.c2 <= area.c2;
    };
    std::vector<std::size_t> out;
    if (recs_.size() < kIndexMinRecords && !byRowBuilt_) {
        for (std::size_t i = 0; i < recs_.size(); ++i)
            if (inside(recs_[i].area)) out.push_back(i);
        return out;
    }
    if (!byRowBuilt_) {
        byRow_.clear();
        byRow_.reserve(recs_.size());
        for (std::size_t i = 0; i < recs_.size(); ++i)
            byRow_.emplace_back(recs_[i].area.r1, static_cast<std::uint32_t>(i));
        std::sort(byRow_.begin(), byRow_.end());
        byRowBuilt_ = true;
    }
    // A record inside the area starts in one of its rows.
    auto first =
        std::lower_bound(byRow_.begin(), byRow_.end(), std::pair<int, std::uint32_t>{area.r1, 0});
    for (auto it = first; it != byRow_.end() && it->first <= area.r2; ++it)
        if (inside(recs_[it->second].area)) out.push_back(it->second);
    std::sort(out.begin(), out.end());  // the order the records apply in
    return out;
}

CellFormat SheetData::FormatAt(int r, int c) const { return formats.At(r, c); }

}  // namespace fundara::sheet
