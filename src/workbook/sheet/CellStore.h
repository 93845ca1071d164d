#pragma once
// The cells of a sheet: 8-byte entries (a number as itself, anything else a tagged NaN with
// its kind and a pool index), rows of segments in chunk buffers, texts and formulas pooled.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "workbook/sheet/Book.h"
#include "workbook/sheet/Formula.h"

namespace fundara::sheet {

struct Cell {
    CellType type = CellType::Blank;
    CellValue value;  // the constant, or the formula's last value
    std::shared_ptr<const Formula> formula;
    // A formula shared by the cells of a column that read alike: written at a cell this many
    // rows and columns away, so that its relative references move by it here.
    int shiftRow = 0, shiftCol = 0;
    bool Shifted() const { return shiftRow != 0 || shiftCol != 0; }
};

// The formula of a formula cell as it reads at the cell (its own copy when shared).
std::shared_ptr<const Formula> FormulaAt(const Cell& cell);

// One stored cell: a number held as itself, anything else as a tag in a range of NaNs that
// no stored number takes (a NaN is stored as the one quiet NaN) with its kind and a pool
// index (texts, formulas) or 0/1 (logicals). 8 bytes, so that a sheet of numbers costs the
// numbers. A default entry is blank.
class Entry {
public:
    CellType Type() const {
        if ((bits_ & kTagMask) != kTag) return CellType::Number;
        return static_cast<CellType>((bits_ >> 32) & 0xFF);
    }
    bool Blank() const { return bits_ == kBlank; }
    // Number: the value; Logical: 1 or 0.
    double Number() const {
        if ((bits_ & kTagMask) != kTag) return std::bit_cast<double>(bits_);
        return static_cast<double>(static_cast<std::uint32_t>(bits_));
    }
    // Text, Formula: the pool slot.
    std::uint32_t Pooled() const { return static_cast<std::uint32_t>(bits_); }

    void SetNumber(double v) { bits_ = v != v ? kQuietNaN : std::bit_cast<std::uint64_t>(v); }
    void SetLogical(bool b) { bits_ = Tagged(CellType::Logical, b ? 1 : 0); }
    void SetPooled(CellType type, std::uint32_t slot) { bits_ = Tagged(type, slot); }
    void SetBlank() { bits_ = kBlank; }

private:
    friend class CellStore;  // a row's segment headers are words of the same size
    static constexpr std::uint64_t kTagMask = 0xFFFF'0000'0000'0000ull;
    static constexpr std::uint64_t kTag = 0xFFF9'0000'0000'0000ull;
    static constexpr std::uint64_t kQuietNaN = 0x7FF8'0000'0000'0000ull;
    static constexpr std::uint64_t Tagged(CellType type, std::uint32_t payload) {
        return kTag | (static_cast<std::uint64_t>(type) << 32) | payload;
    }
    static constexpr std::uint64_t kBlank = kTag;  // the tag of CellType::Blank (0), payload 0
    std::uint64_t bits_ = kBlank;
};
static_assert(sizeof(Entry) == 8 && static_cast<int>(CellType::Blank) == 0);

// The cells of a sheet, row by row. A row is a run of words: segments, each a header (its
// first column and its count) and the entries of that many consecutive columns, in column
// order; a segment may hold blanks where a cell was erased or a short gap was bridged. Rows
// come in chunks of 256, made when a row of theirs gets a cell, so that a lone cell far down
// costs a chunk, not every row above it. A chunk keeps its rows' runs in one buffer: writing
// rows in order appends, a row that outgrows its run moves to the end of the buffer, and the
// runs left behind are reclaimed once they are half of it. Iterating the store yields
// (row, cells of the row) and each row yields (column, Cell) pairs built on the fly.
//
// Invariants (CheckInvariants tests every one):
// - Segments: a row's segments go in rising column order, each of 1 or more columns within
//   1 .. Book::kMaxCols; the row's words are its segments exactly (headers included), and
//   its last word is a cell, never a blank.
// - Bridge: more than kBridge columns lie between two segments of a row; a narrower gap is
//   held as blanks inside one segment.
// - Chunk buffers: a row's words fit its run (len <= cap); the runs of a chunk lie in its
//   buffer without overlapping; the buffer is the runs and `garbage` words besides. A row
//   has words exactly when its bit in `used` is set, and `usedRows` counts the bits; a chunk
//   with none is one MakeRoom made for rows still to be written.
// - Extents: lastRow_ is the last row with words; colCount_[c] counts the cells of column c
//   and lastCol_ is the last column with one.
// - Pool: shares_[s] is the number of entries holding slot s; a formula's slot has one, a
//   text's any number; a slot with none is blank and listed once in free_.
// - Entries: a number is any double but a NaN, which is stored as the one quiet NaN, so no
//   number reads as a tag; a tagged entry is the blank, a logical 0 or 1, or a text or a
//   formula with a slot of the pool of its kind.
class CellStore {
public:
    // A row's words; its first segment's column and count are kept apart, its other segments
    // begin with a header word.
    struct RowWords {
        const Entry* w = nullptr;
        std::size_t len = 0;
        int first = 0, count = 0;
    };
    struct Segment {
        int first = 0, count = 0;
        std::size_t values = 0;  // the word of its first entry
        std::size_t header = 0;  // its header word; kNoHeader for the first segment
    };
    static constexpr std::size_t kNoHeader = ~std::size_t{0};
    // The segment at word p (0 for the first), p then moved past it; false at the row's end.
    static bool NextSegment(const RowWords& row, std::size_t& p, Segment& g) {
        if (p >= row.len) return false;
        if (p == 0) {
            g = {row.first, row.count, 0, kNoHeader};
        } else {
            g = {First(row.w[p]), Count(row.w[p]), p + 1, p};
        }
        p = g.values + static_cast<std::size_t>(g.count);
        return true;
    }

    // The last segment of a row that holds words.
    static Segment LastSegment(const RowWords& row) {
        Segment g;
        for (std::size_t p = 0; NextSegment(row, p, g);) {
        }
        return g;
    }

    CellStore() = default;
    CellStore(const CellStore& o);
    CellStore& operator=(const CellStore& o);
    CellStore(CellStore&&) noexcept = default;
    CellStore& operator=(CellStore&&) noexcept = default;

    // The entry of (r, c); null when the cell is blank.
    const Entry* Find(int r, int c) const;
    Entry* Find(int r, int c);
    // The entry of (r, c), made (blank) when missing; `added` tells whether it was blank. It
    // stays where it is until the next write to a row of its chunk.
    Entry& Slot(int r, int c, bool& added);

    // Room for a cell at every column c1 .. c2 of rows r1 .. r2, made before a block is
    // written: a chunk that would grow by a good part of itself is rebuilt once, to size,
    // instead of growing row by row.
    void MakeRoom(int r1, int c1, int r2, int c2);
    // Writes n numbers into row r from column c1; `before(column, entry)` is called with
    // each non-blank entry about to be overwritten.
    template <typename Fn>
    void PutRowNumbers(int r, int c1, const double* v, int n, Fn&& before) {
        if (n <= 0) return;
        Entry* e = AppendRun(r, c1, n);
        if (e) {  // past the row's end: written at once, the columns counted at once
            for (int k = 0; k < n; ++k) e[k].SetNumber(v[k]);
            CountColumns(c1, c1 + n - 1);
            return;
        }
        if (Entry* run = Within(r, c1, n)) {  // over cells of one segment: in place
            for (int k = 0; k < n; ++k) {
                if (run[k].Blank()) {
                    CountColumn(c1 + k, +1);
                } else {
                    before(c1 + k, run[k]);
                    Release(run[k]);
                }
                run[k].SetNumber(v[k]);
            }
            return;
        }
        for (int k = 0; k < n; ++k) {
            bool added = false;
            Entry& slot = Slot(r, c1 + k, added);
            if (!added) {
                before(c1 + k, slot);
                Release(slot);
            }
            slot.SetNumber(v[k]);
        }
    }
    // Stores a non-blank cell (or erases it when blank).
    void Put(int r, int c, Cell cell);
    void PutNumber(int r, int c, double v);
    void Erase(int r, int c);
    // The old content of an entry is gone; its pool slot, if any, is freed.
    void Release(Entry& e) {
        const CellType t = e.Type();
        if (t == CellType::Text || t == CellType::Formula) FreePooled(e.Pooled());
        e.SetBlank();
    }

    CellValue ValueOf(const Entry& e) const;
    Cell CellOf(const Entry& e) const;
    const Cell& Pooled(const Entry& e) const { return pool_[e.Pooled()]; }
    // A formula cell's own pooled cell, to update (texts may be shared and never change).
    Cell& Pooled(const Entry& e) { return pool_[e.Pooled()]; }
    // Every pooled cell (texts, formulas; freed slots are blank).
    std::vector<Cell>& Pool() { return pool_; }
    const std::vector<Cell>& Pool() const { return pool_; }

    int LastRow() const { return lastRow_; }
    int LastCol() const { return lastCol_; }
    bool empty() const { return lastRow_ == 0; }

    // The first invariant (above) found broken, with where; empty when all hold. Visits every
    // word: for tests.
    std::string CheckInvariants() const;

    // The first row from r on that holds cells, or LastRow() + 1: missing chunks and empty
    // rows are skipped a chunk or a word of the chunk's row bitmap at a time.
    int NextRow(int r) const {
        r = std::max(r, 1);
        while (r <= lastRow_) {
            const std::size_t k = ChunkOf(r);
            const RowChunk* ch = chunks_[k].get();
            const int chunkStart = static_cast<int>(k * kChunkRows) + 1;
            if (ch) {
                for (std::size_t i = InChunk(r); i < kChunkRows;) {
                    const std::uint64_t w = ch->used[i / 64] >> (i % 64);
                    if (w) return chunkStart + static_cast<int>(i) + std::countr_zero(w);
                    i = (i / 64 + 1) * 64;
                }
            }
            r = chunkStart + static_cast<int>(kChunkRows);
        }
        return lastRow_ + 1;
    }

    // The stored entries of a block, row by row: fn(row, column, entry).
    template <typename Fn>
    void ForEachIn(const CellRange& a, Fn&& fn) const {
        const int last = std::min(a.r2, LastRow());
        for (int r = NextRow(a.r1); r <= last; r = NextRow(r + 1)) {
            const RowWords row = Words(r);
            Segment g;
            for (std::size_t p = 0; NextSegment(row, p, g);) {
                if (g.first > a.c2) break;
                if (g.first + g.count <= a.c1) continue;
                const int from = std::max(g.first, a.c1),
                          to = std::min(g.first + g.count - 1, a.c2);
                for (int c = from; c <= to; ++c) {
                    const Entry& e = row.w[g.values + static_cast<std::size_t>(c - g.first)];
                    if (!e.Blank()) fn(r, c, e);
                }
            }
        }
    }

    // Iteration: (row, RowView) over the rows that hold cells; a RowView yields (col, Cell).
    class CellIter {
    public:
        CellIter(const CellStore* s, const Entry* w, std::size_t p, std::size_t len, int first,
                 int count)
            : s_(s),
              w_(w),
              p_(p),
              len_(len),
              first_(first),
              next_(static_cast<std::size_t>(count)) {
            Settle();
        }
        std::pair<int, Cell> operator*() const {
            return {first_ + static_cast<int>(p_ - values_), s_->CellOf(w_[p_])};
        }
        CellIter& operator++() {
            ++p_;
            Settle();
            return *this;
        }
        bool operator!=(const CellIter& o) const { return p_ != o.p_; }

    private:
        // Onto the next non-blank entry from p_, past segment headers.
        void Settle() {
            while (p_ < len_) {
                if (p_ == next_) {  // the header of the next segment
                    first_ = First(w_[p_]);
                    values_ = p_ + 1;
                    next_ = values_ + static_cast<std::size_t>(Count(w_[p_]));
                } else if (!w_[p_].Blank()) {
                    return;
                }
                ++p_;
            }
        }
        const CellStore* s_;
        const Entry* w_;
        std::size_t p_, len_;
        int first_;               // the column of the segment's first entry
        std::size_t values_ = 0;  // where its entries begin
        std::size_t next_;        // where the next segment's header is
    };
    struct RowView {
        const CellStore* s;
        RowWords row;
        CellIter begin() const { return {s, row.w, 0, row.len, row.first, row.count}; }
        CellIter end() const { return {s, row.w, row.len, row.len, 0, 0}; }
    };
    class RowIter {
    public:
        RowIter(const CellStore* s, int r) : s_(s), r_(r) { Skip(); }
        std::pair<int, RowView> operator*() const { return {r_, RowView{s_, s_->Words(r_)}}; }
        RowIter& operator++() {
            ++r_;
            Skip();
            return *this;
        }
        bool operator!=(const RowIter& o) const { return r_ != o.r_; }

    private:
        void Skip() { r_ = s_->NextRow(r_); }
        const CellStore* s_;
        int r_;
    };
    RowIter begin() const { return {this, 1}; }
    RowIter end() const { return {this, LastRow() + 1}; }

private:
    static constexpr std::size_t kChunkRows = 256;
    // A row holds at most kMaxCols entries and fewer headers than that.
    static_assert(Book::kMaxCols <= 0xFFFF);
    static constexpr std::size_t kMaxRowWords = 2 * static_cast<std::size_t>(Book::kMaxCols);
    // Blank columns a segment bridges rather than a new segment begins.
    static constexpr int kBridge = 2;
    struct RowChunk {
        std::vector<Entry> buf;                             // the rows' runs, and runs no row holds
        std::array<std::uint32_t, kChunkRows> at{};         // row i: buf[at[i] .. at[i] + len[i])
        std::array<std::uint16_t, kChunkRows> len{};        // words of row i; the last is a cell
        std::array<std::uint16_t, kChunkRows> cap{};        // the run's room
        std::array<std::uint16_t, kChunkRows> first{};      // row i's first segment: its column
        std::array<std::uint16_t, kChunkRows> count{};      // and its entries
        std::array<std::uint64_t, kChunkRows / 64> used{};  // bit i: row i holds cells
        int usedRows = 0;
        std::size_t garbage = 0;  // words of buf in runs no row holds
    };
    static_assert(kMaxRowWords + kMaxRowWords / 2 <= 0xFFFF);

    static int First(const Entry& header) { return static_cast<int>(header.bits_ >> 32); }
    static int Count(const Entry& header) { return static_cast<int>(header.bits_ & 0xFFFFFFFF); }
    static void SetHeader(Entry& header, int first, int count) {
        header.bits_ =
            (static_cast<std::uint64_t>(first) << 32) | static_cast<std::uint32_t>(count);
    }
    static std::size_t ChunkOf(int r) { return static_cast<std::size_t>(r - 1) / kChunkRows; }
    static std::size_t InChunk(int r) { return static_cast<std::size_t>(r - 1) % kChunkRows; }
    // The words of row r (none for a row without cells).
    RowWords Words(int r) const {
        if (r < 1 || r > lastRow_) return {};
        const RowChunk* ch = chunks_[ChunkOf(r)].get();
        if (!ch) return {};
        return Words(*ch, InChunk(r));
    }
    static RowWords Words(const RowChunk& ch, std::size_t i) {
        return {ch.buf.data() + ch.at[i], ch.len[i], ch.first[i], ch.count[i]};
    }
    // Sets the column and count of a segment of row i.
    static void SetSegment(RowChunk& ch, std::size_t i, const Segment& g, int first, int count) {
        if (g.header == kNoHeader) {
            ch.first[i] = static_cast<std::uint16_t>(first);
            ch.count[i] = static_cast<std::uint16_t>(count);
        } else {
            SetHeader(ch.buf[ch.at[i] + g.header], first, count);
        }
    }
    // The entry of (r, c), blank or not; null when no segment holds the column.
    Entry* At(int r, int c);
    // The entries of columns c .. c + n - 1 of row r when one segment holds them all.
    Entry* Within(int r, int c, int n);
    // The chunk of row r, made when missing.
    RowChunk& ChunkForWrite(int r);
    // n blank entries for columns c1 .. c1 + n - 1 when they lie past the last cell of row r
    // (a segment extended or begun), counted as cells of the row; null otherwise.
    Entry* AppendRun(int r, int c1, int n);
    // Row i rewritten as the given cells (column order), in segments.
    static void Rebuild(RowChunk& ch, std::size_t i,
                        const std::vector<std::pair<int, Entry>>& cells);
    // The words row i will need once columns c1 .. c2 all hold cells.
    static std::size_t WordsWith(const RowChunk& ch, std::size_t i, int c1, int c2);
    // Room for n words at index p of row i (its later words move up); the first.
    static Entry* Grow(RowChunk& ch, std::size_t i, std::size_t p, std::size_t n);
    // Row i holds no words any more.
    static void Drop(RowChunk& ch, std::size_t i);
    // Rewrites the buffer with every row's run in row order and no room to spare but
    // `room[i]` more words for row i, when given.
    static void Pack(RowChunk& ch, const std::array<std::uint16_t, kChunkRows>* room = nullptr);
    void FreePooled(std::uint32_t slot);
    // Allocates a pool slot for a text or a formula; a text equal to one stored lately shares
    // its slot (reports repeat a few texts hundreds of thousands of times).
    std::uint32_t Pool(Cell cell);
    void CountColumn(int c, int delta);
    void CountColumns(int c1, int c2);  // one more cell in each of columns c1 .. c2
    // Row r now holds cells, or no longer does (its chunk goes with its last row).
    void MarkRow(int r, bool used);
    static constexpr std::uint32_t kNoSlot = ~std::uint32_t{0};
    static std::array<std::uint32_t, 64> EmptyRecent() {
        std::array<std::uint32_t, 64> a;
        a.fill(kNoSlot);
        return a;
    }
    std::vector<std::unique_ptr<RowChunk>> chunks_;  // chunk k: rows 256k + 1 .. 256k + 256
    int lastRow_ = 0;
    std::vector<Cell> pool_;             // texts and formulas
    std::vector<std::uint32_t> shares_;  // per slot: the entries holding it (0: free)
    std::vector<std::uint32_t> free_;    // free pool slots
    std::array<std::uint32_t, 64> recentTexts_ = EmptyRecent();  // by the text's hash
    std::vector<int> colCount_;                                  // column c at c: stored cells
    int lastCol_ = 0;
};

}  // namespace fundara::sheet
