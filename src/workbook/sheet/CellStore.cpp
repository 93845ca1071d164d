// The cell store: finding, writing and erasing entries, the rows' segments and chunk
// buffers, the pool of texts and formulas.
#include "workbook/sheet/CellStore.h"

#include <algorithm>
#include <bit>
#include <string>

namespace fundara::sheet {

// At is not a const member but only reads, so the const_cast lets one walk of the segments serve
// this lookup. A column that a segment holds as a blank, whether erased or bridged, reads as null
// here, just like a column that no segment holds.
const Entry* CellStore::Find(int r, int c) const {
    const Entry* e = const_cast<CellStore*>(this)->At(r, c);
    return e && !e->Blank() ? e : nullptr;
}

// Shares the const lookup and casts the result back. The entries live in chunks owned by this
// non-const store.
Entry* CellStore::Find(int r, int c) {
    return const_cast<Entry*>(static_cast<const CellStore*>(this)->Find(r, c));
}

// Pool, counts and extents are copied member by member. Chunks are held by unique_ptr, so they are
// deep-copied one by one below, and empty chunk slots stay null.
CellStore::CellStore(const CellStore& o)
    : lastRow_(o.lastRow_),
      pool_(o.pool_),
      shares_(o.shares_),
      free_(o.free_),
      recentTexts_(o.recentTexts_),
      colCount_(o.colCount_),
      lastCol_(o.lastCol_) {
    chunks_.resize(o.chunks_.size());
    for (std::size_t k = 0; k < o.chunks_.size(); ++k)
        if (o.chunks_[k]) {
            chunks_[k] = std::make_unique<RowChunk>(*o.chunks_[k]);
            // A copied chunk that carries dead runs is packed. The copy then holds only live
            // words, each run sized to its row with no spare room.
            if (chunks_[k]->garbage > 0) Pack(*chunks_[k]);
        }
}

// Copies into a temporary and then move-assigns it. If the copy throws, *this keeps its old
// contents.
CellStore& CellStore::operator=(const CellStore& o) {
    if (this != &o) *this = CellStore(o);
    return *this;
}

CellStore::RowChunk& CellStore::ChunkForWrite(int r) {
    const std::size_t k = ChunkOf(r);
    // Chunk slots between the old end and k stay null until their rows are written.
    if (k >= chunks_.size()) chunks_.resize(k + 1);
    if (!chunks_[k]) {
        chunks_[k] = std::make_unique<RowChunk>();
        // Rows are mostly written in order: the chunk before is likely done, so its buffer
        // gives back the room it grew by.
        if (k > 0 && chunks_[k - 1]) {
            RowChunk& prev = *chunks_[k - 1];
            // The buffer is rebuilt only when its capacity exceeds its live words by more than an
            // eighth. For example, 800 words in a capacity of 1000 is over 900, so it gets packed.
            if (prev.buf.capacity() > prev.buf.size() + prev.buf.size() / 8) Pack(prev);
        }
    }
    return *chunks_[k];
}

// Any resize of ch.buf may reallocate the buffer. After it, pointers into any row of this chunk
// are stale, which is why callers re-fetch entries after a write.
Entry* CellStore::Grow(RowChunk& ch, std::size_t i, std::size_t p, std::size_t n) {
    const std::size_t len = ch.len[i];
    if (len + n > ch.cap[i]) {
        // A run that ends the buffer can grow in place by resizing the buffer. A row with cap 0
        // has no run, so it takes the move path even though that also appends at the end.
        const bool atEnd = ch.cap[i] > 0 && ch.at[i] + ch.cap[i] == ch.buf.size();
        if (atEnd) {
            // No slack is added here, because later growth of a run at the end is again in place.
            ch.buf.resize(ch.at[i] + len + n);
            ch.cap[i] = static_cast<std::uint16_t>(len + n);
        } else {
            // Moved to the end with room to grow, once the runs left behind are packed away.
            if (ch.garbage + ch.cap[i] > ch.buf.size() / 2) Pack(ch);
            // The new room is at least len + n, or one and a half times len capped at
            // kMaxRowWords. Example: len 10 and n 1 give max(11, min(15, kMaxRowWords)) = 15; len
            // 0 and n 1 give 1.
            const std::size_t room = std::max(len + n, std::min(len + len / 2, kMaxRowWords));
            const std::size_t to = ch.buf.size();
            ch.buf.resize(to + room);
            std::copy_n(ch.buf.begin() + ch.at[i], len, ch.buf.begin() + to);
            // The abandoned run becomes garbage. A row with cap 0 adds nothing.
            ch.garbage += ch.cap[i];
            ch.at[i] = static_cast<std::uint32_t>(to);
            ch.cap[i] = static_cast<std::uint16_t>(room);
        }
    }
    Entry* row = ch.buf.data() + ch.at[i];
    // The destination overlaps the source on the right, so the words from p are shifted up by n
    // with move_backward. The n words at p then become blanks.
    std::move_backward(row + p, row + len, row + len + n);
    std::fill_n(row + p, n, Entry());
    ch.len[i] = static_cast<std::uint16_t>(len + n);
    return row + p;
}

// The run is counted as garbage, and zeroed fields mean no run. The caller still has to clear the
// row's bit through MarkRow.
void CellStore::Drop(RowChunk& ch, std::size_t i) {
    ch.garbage += ch.cap[i];
    ch.at[i] = 0;
    ch.len[i] = 0;
    ch.cap[i] = 0;
    ch.first[i] = 0;
    ch.count[i] = 0;
}

void CellStore::Pack(RowChunk& ch, const std::array<std::uint16_t, kChunkRows>* room) {
    std::size_t total = 0;
    for (std::size_t i = 0; i < kChunkRows; ++i)
        total += ch.len[i] + (room ? (*room)[i] : std::size_t{0});
    std::vector<Entry> buf;
    buf.reserve(total);
    for (std::size_t i = 0; i < kChunkRows; ++i) {
        const std::size_t cap = ch.len[i] + (room ? (*room)[i] : std::size_t{0});
        const std::size_t at = buf.size();
        buf.insert(buf.end(), ch.buf.begin() + ch.at[i], ch.buf.begin() + ch.at[i] + ch.len[i]);
        // resize pads the run past its live words with default entries, which are blanks. Rows
        // with no capacity get at 0.
        buf.resize(at + cap);
        ch.at[i] = cap > 0 ? static_cast<std::uint32_t>(at) : 0;
        ch.cap[i] = static_cast<std::uint16_t>(cap);
    }
    // After the swap, every word of the buffer lies in some row's run, so garbage is zero.
    ch.buf.swap(buf);
    ch.garbage = 0;
}

std::size_t CellStore::WordsWith(const RowChunk& ch, std::size_t i, int c1, int c2) {
    // The segments as they would be after the block, merged where they meet or bridge; every
    // segment but the first has a header word.
    std::size_t words = 0;
    int segFirst = 0, segLast = -1;  // the segment being gathered
    // The gathered segment absorbs any segment starting within kBridge + 1 columns of its end;
    // otherwise it is closed and counted as a header plus its width. The block is fed in before
    // the first segment starting at or after c1, so segments arrive in order of first column.
    auto add = [&](int first, int last) {
        if (segLast >= 0 && first <= segLast + 1 + kBridge) {
            segLast = std::max(segLast, last);
            return;
        }
        if (segLast >= 0) words += 1 + static_cast<std::size_t>(segLast - segFirst + 1);
        segFirst = first;
        segLast = last;
    };
    bool blockAdded = false;
    const RowWords row = Words(ch, i);
    Segment g;
    for (std::size_t p = 0; NextSegment(row, p, g);) {
        if (!blockAdded && c1 <= g.first) {
            add(c1, c2);
            blockAdded = true;
        }
        add(g.first, g.first + g.count - 1);
    }
    if (!blockAdded) add(c1, c2);
    // The last gathered segment is closed, and one header is taken off because the first segment
    // has none. Example: segment 1..3 and block 5..6 merge into 1..6, giving 6 words; block 10..10
    // instead gives (1 + 3) + (1 + 1) − 1 = 5.
    words += 1 + static_cast<std::size_t>(segLast - segFirst + 1);
    return words - 1;
}

void CellStore::MakeRoom(int r1, int c1, int r2, int c2) {
    if (r1 > r2 || c1 > c2) return;
    for (std::size_t k = ChunkOf(r1); k <= ChunkOf(r2); ++k) {
        // The block's rows that fall in chunk k: chunk k covers rows 256k + 1 .. 256k + 256.
        const int first = std::max(r1, static_cast<int>(k * kChunkRows) + 1);
        const int last = std::min(r2, static_cast<int>((k + 1) * kChunkRows));
        const RowChunk* ch = k < chunks_.size() ? chunks_[k].get() : nullptr;
        std::array<std::uint16_t, kChunkRows> room{};
        std::size_t added = 0;
        bool short_ = false;
        for (int r = first; r <= last; ++r) {
            const std::size_t i = InChunk(r);
            const std::size_t len = ch ? ch->len[i] : 0, cap = ch ? ch->cap[i] : 0;
            const std::size_t need =
                ch ? WordsWith(*ch, i, c1, c2) : static_cast<std::size_t>(c2 - c1 + 1);
            // room makes the packed capacity max(cap, need), and an existing larger run is kept.
            // Example: len 4, cap 6, need 10 give room 6 and a new cap of 10. Rows outside the
            // block get room 0, so their slack is dropped.
            room[i] = static_cast<std::uint16_t>(std::max(cap, need) - len);
            added += need > len ? need - len : 0;
            short_ = short_ || need > cap;
        }
        if (!short_) continue;
        std::size_t live = 0;
        if (ch)
            for (std::size_t i = 0; i < kChunkRows; ++i) live += ch->len[i];
        // A few cells more are made room for as they come; rebuilding for them would cost
        // the whole chunk each time.
        if (added * 8 < live) continue;
        // ChunkForWrite makes the chunk if needed without marking any row, so it may hold runs
        // while usedRows is 0 until cells arrive.
        Pack(ChunkForWrite(first), &room);
    }
}

// The chunk of r must exist; it is dereferenced without a check.
void CellStore::MarkRow(int r, bool used) {
    const std::size_t k = ChunkOf(r), i = InChunk(r);
    RowChunk& ch = *chunks_[k];
    const std::uint64_t bit = std::uint64_t{1} << (i % 64);
    if (used) {
        // Marking a row twice leaves usedRows unchanged.
        if (ch.used[i / 64] & bit) return;
        ch.used[i / 64] |= bit;
        ++ch.usedRows;
        lastRow_ = std::max(lastRow_, r);
        return;
    }
    if (!(ch.used[i / 64] & bit)) return;
    ch.used[i / 64] &= ~bit;
    // Freeing the chunk with its last row means callers must not touch the chunk after this call.
    if (--ch.usedRows == 0) chunks_[k].reset();
    if (r != lastRow_) return;
    // The new last row: the last row holding cells before r.
    int last = 0;
    // Chunks are scanned down from k and bitmap words from the high end. The highest set bit gives
    // the row. Example: chunk 0 with word 0 = 0b101 has countl_zero 61, so index 2 and row 3.
    for (std::size_t j = k + 1; j-- > 0 && last == 0;) {
        const RowChunk* c = chunks_[j].get();
        if (!c) continue;
        for (std::size_t w = c->used.size(); w-- > 0;)
            if (c->used[w]) {
                last = static_cast<int>(j * kChunkRows + w * 64 + 63 -
                                        static_cast<std::size_t>(std::countl_zero(c->used[w]))) +
                       1;
                break;
            }
    }
    lastRow_ = last;
    // Chunk slots past the new last row are cut, including empty chunks that MakeRoom made there.
    chunks_.resize(lastRow_ == 0 ? 0 : ChunkOf(lastRow_) + 1);
    if (lastRow_ == 0) {
        chunks_.shrink_to_fit();
        // Once every slot is free, the pool restarts from slot 0. The recent-text cache is reset
        // too, since it holds slot numbers.
        if (pool_.size() == free_.size()) {
            pool_.clear();
            shares_.clear();
            free_.clear();
            recentTexts_ = EmptyRecent();
        }
    }
}

Entry* CellStore::AppendRun(int r, int c1, int n) {
    RowChunk& ch = ChunkForWrite(r);
    const std::size_t i = InChunk(r);
    const std::size_t len = ch.len[i];
    const std::size_t added = static_cast<std::size_t>(n);
    // A row with no words has no segment yet. Its first segment needs no header, because its
    // column and count live in first[] and count[].
    if (len == 0) {  // the row's first segment
        Entry* run = Grow(ch, i, 0, added);
        ch.first[i] = static_cast<std::uint16_t>(c1);
        ch.count[i] = static_cast<std::uint16_t>(n);
        MarkRow(r, true);
        return run;
    }
    const Segment last = LastSegment(Words(ch, i));
    const int end = last.first + last.count;  // one past the row's last column
    // Columns at or before the row's end are left to the caller, which reaches them through Within
    // or Slot.
    if (c1 < end) return nullptr;
    // Example: last segment 5..7 (end 8) and c1 = 10 give a gap of 2, so the segment grows to
    // 5..10 + n − 1 over 2 blanks. With c1 = 11 the gap of 3 starts a new segment after a header
    // word.
    if (c1 - end <= kBridge) {  // the last segment grows over the gap
        const std::size_t gap = static_cast<std::size_t>(c1 - end);
        Entry* run = Grow(ch, i, len, gap + added) + gap;
        // last.header is an index within the row, so it stays valid after Grow moved the run.
        SetSegment(ch, i, last, last.first, c1 + n - last.first);
        return run;
    }
    Entry* h = Grow(ch, i, len, 1 + added);
    SetHeader(*h, c1, n);
    return h + 1;
}

void CellStore::Rebuild(RowChunk& ch, std::size_t i,
                        const std::vector<std::pair<int, Entry>>& cells) {
    std::vector<Entry> words;
    std::size_t header = kNoHeader;  // the open segment's header word (none for the first)
    int segFirst = 0, segEnd = 0;    // the open segment: columns segFirst .. segEnd - 1
    // Writes the open segment's column and count: into the chunk arrays for the row's first
    // segment, otherwise into its reserved header word.
    auto close = [&] {
        if (header == kNoHeader) {
            ch.first[i] = static_cast<std::uint16_t>(segFirst);
            ch.count[i] = static_cast<std::uint16_t>(segEnd - segFirst);
        } else {
            SetHeader(words[header], segFirst, segEnd - segFirst);
        }
    };
    bool open = false;
    for (const auto& [c, e] : cells) {
        // A column more than kBridge past the open segment's end closes it and reserves a header
        // word for the next one.
        if (!open || c > segEnd + kBridge) {
            if (open) {
                close();
                header = words.size();
                words.emplace_back();
            }
            open = true;
            segFirst = segEnd = c;
        }
        // Example: cells at 2, 4 and 9 give words [c2, blank, c4, header(9,1), c9]. The gap at 3
        // is bridged, while 9 > 5 + 2 starts a new segment.
        for (; segEnd < c; ++segEnd) words.emplace_back();  // a bridged gap
        words.push_back(e);
        segEnd = c + 1;
    }
    if (open) close();
    const std::size_t len = ch.len[i];
    // A longer row grows its run, and copy then overwrites Grow's blanks. A shorter row only
    // lowers len, leaving its capacity as it is.
    if (words.size() > len) {
        Grow(ch, i, len, words.size() - len);
    } else {
        ch.len[i] = static_cast<std::uint16_t>(words.size());
    }
    std::copy(words.begin(), words.end(), ch.buf.begin() + ch.at[i]);
}

Entry* CellStore::Within(int r, int c, int n) {
    const RowWords row = Words(r);
    Segment g;
    for (std::size_t p = 0; NextSegment(row, p, g);) {
        // Segments rise by column, so a column before the current segment lies in a gap.
        if (c < g.first) return nullptr;
        if (c < g.first + g.count)
            return c + n <= g.first + g.count
                       ? const_cast<Entry*>(
                             &row.w[g.values + static_cast<std::size_t>(c - g.first)])
                       : nullptr;
    }
    return nullptr;
}

Entry& CellStore::Slot(int r, int c, bool& added) {
    if (Entry* e = At(r, c)) {
        // A blank word inside a segment is reused and counts as a new cell of its column.
        added = e->Blank();
        if (added) CountColumn(c, +1);
        return *e;
    }
    added = true;
    // The column is counted before the word exists; AppendRun itself counts nothing.
    CountColumn(c, +1);
    if (Entry* e = AppendRun(r, c, 1)) return *e;
    // Among the row's cells: the row is laid out anew with the new cell.
    RowChunk& ch = *chunks_[ChunkOf(r)];
    const std::size_t i = InChunk(r);
    const RowWords row = Words(ch, i);
    std::vector<std::pair<int, Entry>> cells;
    cells.reserve(row.len + 1);
    bool placed = false;
    Segment g;
    for (std::size_t p = 0; NextSegment(row, p, g);)
        for (int k = 0; k < g.count; ++k) {
            const Entry& e = row.w[g.values + static_cast<std::size_t>(k)];
            // The new blank goes just before the first column past c. At found no word at c, so no
            // existing column equals it.
            if (!placed && g.first + k > c) {
                cells.emplace_back(c, Entry());
                placed = true;
            }
            if (!e.Blank()) cells.emplace_back(g.first + k, e);
        }
    if (!placed) cells.emplace_back(c, Entry());
    Rebuild(ch, i, cells);
    // Rebuild may have moved the run, so the entry is looked up again.
    return *At(r, c);
}

void CellStore::FreePooled(std::uint32_t slot) {
    // At zero holders, resetting the slot to a blank Cell drops its text or formula. The slot is
    // then reused LIFO by Pool.
    if (--shares_[slot] > 0) return;
    pool_[slot] = Cell();
    free_.push_back(slot);
}

std::uint32_t CellStore::Pool(Cell cell) {
    std::uint32_t* recent = nullptr;
    if (cell.type == CellType::Text) {
        // Texts are deduplicated only through 64 recent slots chosen by hash modulo 64. A miss
        // allocates a new slot, so equal texts may occupy several slots.
        recent = &recentTexts_[std::hash<std::string>{}(cell.value.text) % recentTexts_.size()];
        const std::uint32_t slot = *recent;
        // The cached slot may be stale: kNoSlot, freed, reused for another kind, or holding
        // another text. Only a live slot with the same text is shared.
        if (slot < pool_.size() && shares_[slot] > 0 && pool_[slot].type == CellType::Text &&
            pool_[slot].value.text == cell.value.text) {
            ++shares_[slot];
            return slot;
        }
    }
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
        pool_[slot] = std::move(cell);
    } else {
        slot = static_cast<std::uint32_t>(pool_.size());
        pool_.push_back(std::move(cell));
        shares_.push_back(0);
    }
    shares_[slot] = 1;
    // The cache entry now points at the newest slot for this hash.
    if (recent) *recent = slot;
    return slot;
}

Entry* CellStore::At(int r, int c) {
    const RowWords row = Words(r);
    Segment g;
    for (std::size_t p = 0; NextSegment(row, p, g);) {
        // Returns blank words that segments hold, unlike Find.
        if (c < g.first) return nullptr;
        if (c < g.first + g.count)
            return const_cast<Entry*>(&row.w[g.values + static_cast<std::size_t>(c - g.first)]);
    }
    return nullptr;
}

void CellStore::Put(int r, int c, Cell cell) {
    switch (cell.type) {
    case CellType::Blank: Erase(r, c); return;
    case CellType::Number: PutNumber(r, c, cell.value.number); return;
    default: break;
    }
    bool added = false;
    Entry& e = Slot(r, c, added);
    // The old content's pool slot is freed before the new one is taken; a newly added entry is
    // already blank.
    Release(e);
    // Logicals are stored inline as payload 0 or 1, with no pool slot.
    if (cell.type == CellType::Logical) {
        e.SetLogical(cell.value.logical);
        return;
    }
    // The type is read before cell is moved into the pool.
    const CellType type = cell.type;
    const std::uint32_t slot = Pool(std::move(cell));
    e.SetPooled(type, slot);
}

void CellStore::PutNumber(int r, int c, double v) {
    bool added = false;
    Entry& e = Slot(r, c, added);
    // An added entry is blank, so there is nothing to release.
    if (!added) Release(e);
    e.SetNumber(v);
}

void CellStore::Erase(int r, int c) {
    Entry* e = At(r, c);
    // Nothing stored means no change, and the column count is left alone.
    if (!e || e->Blank()) return;
    Release(*e);
    CountColumn(c, -1);
    // Blanks at the row's end go, segment by segment, so that the row grows there again in
    // place and a row whose words are all blank holds none.
    RowChunk& ch = *chunks_[ChunkOf(r)];
    const std::size_t i = InChunk(r);
    const Entry* w = ch.buf.data() + ch.at[i];
    std::size_t len = ch.len[i];
    // Only trailing blanks are trimmed. Example: segments 1..3 and 8..9: erasing 9 trims one word
    // and sets the count to 1; erasing 8 then trims to the header, drops it, and stops at column
    // 3's cell.
    while (len > 0 && w[len - 1].Blank()) {
        const Segment last = LastSegment({w, len, ch.first[i], ch.count[i]});
        while (len > last.values && w[len - 1].Blank()) --len;
        if (len > last.values) {
            SetSegment(ch, i, last, last.first, static_cast<int>(len - last.values));
        } else if (last.header != kNoHeader) {
            len = last.header;  // the segment held only blanks
        } else {
            len = 0;
        }
    }
    // Drop comes first because MarkRow may free the chunk that ch refers to.
    if (len == 0) {
        Drop(ch, i);
        MarkRow(r, false);
        return;
    }
    ch.len[i] = static_cast<std::uint16_t>(len);
}

void CellStore::CountColumn(int c, int delta) {
    if (c >= static_cast<int>(colCount_.size()))
        colCount_.resize(static_cast<std::size_t>(c) + 1, 0);
    colCount_[static_cast<std::size_t>(c)] += delta;
    if (delta > 0) {
        lastCol_ = std::max(lastCol_, c);
    } else if (c == lastCol_) {
        while (lastCol_ > 0 && colCount_[static_cast<std::size_t>(lastCol_)] == 0) --lastCol_;
    }
}

void CellStore::CountColumns(int c1, int c2) {
    if (c2 < c1) return;
    if (c2 >= static_cast<int>(colCount_.size()))
        colCount_.resize(static_cast<std::size_t>(c2) + 1, 0);
    // Every column of the range gains one cell, which fits the append path where all written
    // columns were new.
    for (int c = c1; c <= c2; ++c) ++colCount_[static_cast<std::size_t>(c)];
    lastCol_ = std::max(lastCol_, c2);
}

CellValue CellStore::ValueOf(const Entry& e) const {
    switch (e.Type()) {
    case CellType::Number: return CellValue::Num(e.Number());
    // A logical's payload reads as 0 or 1 through Number().
    case CellType::Logical: return CellValue::Bool(e.Number() != 0);
    case CellType::Text:
    // For a formula this is the value kept in its pooled cell.
    case CellType::Formula: return pool_[e.Pooled()].value;
    case CellType::Blank: break;
    }
    return CellValue();
}

std::shared_ptr<const Formula> FormulaAt(const Cell& cell) {
    // An unshifted formula is returned as the shared pointer itself. Otherwise the formula goes to
    // OffsetFormula with the shift and the sheet's row and column limits.
    if (!cell.Shifted()) return cell.formula;
    return OffsetFormula(cell.formula, cell.shiftRow, cell.shiftCol, Book::kMaxRows,
                         Book::kMaxCols);
}

Cell CellStore::CellOf(const Entry& e) const {
    const CellType type = e.Type();
    // A shifted formula is handed out with the formula as it reads at this cell and its shift
    // zeroed, so the copy stands on its own.
    if (type == CellType::Formula && pool_[e.Pooled()].Shifted()) {
        Cell c = pool_[e.Pooled()];
        c.formula = FormulaAt(c);
        c.shiftRow = c.shiftCol = 0;
        return c;
    }
    if (type == CellType::Text || type == CellType::Formula) return pool_[e.Pooled()];
    Cell c;
    c.type = type;
    c.value = ValueOf(e);
    return c;
}

std::string CellStore::CheckInvariants() const {
    auto where = [](int r, const std::string& what) {
        return "row " + std::to_string(r) + ": " + what;
    };
    // Counts the entries holding each slot, to compare with shares_ below.
    std::vector<std::uint32_t> holders(pool_.size(), 0);
    // Per-column cell counts indexed by column, 0 .. kMaxCols; column 0 is never counted.
    std::vector<int> cells(static_cast<std::size_t>(Book::kMaxCols) + 1, 0);
    // An entry as it may be stored: the broken rule, or empty.
    auto entry = [&](const Entry& e) -> std::string {
        if ((e.bits_ & Entry::kTagMask) != Entry::kTag) {
            const double v = std::bit_cast<double>(e.bits_);
            // v != v is true only for a NaN. A number may be a NaN only in the one quiet form.
            return v != v && e.bits_ != Entry::kQuietNaN ? "a NaN other than the quiet one" : "";
        }
        const CellType type = e.Type();
        const std::uint32_t payload = e.Pooled();
        // A difference here means bits between the type byte and the tag mask are set.
        if (e.bits_ != Entry::Tagged(type, payload)) return "a tag with stray bits";
        switch (type) {
        case CellType::Blank: return payload == 0 ? "" : "a blank with a payload";
        case CellType::Logical: return payload <= 1 ? "" : "a logical neither 0 nor 1";
        case CellType::Text:
        case CellType::Formula:
            if (payload >= pool_.size()) return "a slot past the pool";
            if (pool_[payload].type != type) return "a slot of another kind";
            ++holders[payload];
            return "";
        case CellType::Number: break;
        }
        // A tagged Number kind, or a kind byte naming no case, ends here.
        return "a tag of no kind";
    };
    int lastUsed = 0;
    for (std::size_t k = 0; k < chunks_.size(); ++k) {
        const RowChunk* ch = chunks_[k].get();
        if (!ch) continue;
        const int chunkStart = static_cast<int>(k * kChunkRows) + 1;
        std::size_t room = 0;
        int used = 0;
        std::vector<std::pair<std::size_t, std::size_t>> runs;
        for (std::size_t i = 0; i < kChunkRows; ++i) {
            const int r = chunkStart + static_cast<int>(i);
            if (ch->len[i] > ch->cap[i]) return where(r, "more words than room");
            if (ch->cap[i] > 0) {
                if (ch->at[i] + std::size_t{ch->cap[i]} > ch->buf.size())
                    return where(r, "a run past the chunk's buffer");
                runs.emplace_back(ch->at[i], ch->at[i] + std::size_t{ch->cap[i]});
            }
            room += ch->cap[i];
            const bool bit = (ch->used[i / 64] >> (i % 64)) & 1;
            // A row must have words exactly when its bit is set; a chunk made by MakeRoom has runs
            // with len 0 and no bits.
            if (bit != (ch->len[i] > 0))
                return where(r, "its bit in used disagrees with its words");
            if (!bit) continue;
            ++used;
            lastUsed = r;
            const RowWords row = Words(*ch, i);
            if (row.w[row.len - 1].Blank()) return where(r, "the last word is a blank");
            int end = 0;  // one past the last column of the segment before
            Segment g;
            for (std::size_t p = 0; NextSegment(row, p, g);) {
                if (g.count < 1 || g.first < 1 || g.first + g.count - 1 > Book::kMaxCols)
                    return where(r, "a segment out of bounds");
                if (g.values + static_cast<std::size_t>(g.count) > row.len)
                    return where(r, "a segment past the row's words");
                // Example: a segment ending at column 7 (end 8) followed by one starting at 10
                // gives a gap of 2 ≤ kBridge, so the rule is broken.
                if (end > 0 && g.first - end <= kBridge)
                    return where(r, "segments out of order or within the bridge");
                end = g.first + g.count;
                for (int j = 0; j < g.count; ++j) {
                    const Entry& e = row.w[g.values + static_cast<std::size_t>(j)];
                    if (const std::string broken = entry(e); !broken.empty())
                        return where(r, broken + " in column " + std::to_string(g.first + j));
                    if (!e.Blank()) ++cells[static_cast<std::size_t>(g.first + j)];
                }
            }
        }
        const std::string chunk = "chunk from row " + std::to_string(chunkStart) + ": ";
        // Every buffer word must belong to exactly one run or to garbage.
        if (room + ch->garbage != ch->buf.size())
            return chunk + "the buffer is not its runs and its garbage";
        // Sorting by start lets overlap be checked between neighbours only.
        std::sort(runs.begin(), runs.end());
        for (std::size_t j = 1; j < runs.size(); ++j)
            if (runs[j].first < runs[j - 1].second) return chunk + "runs overlap";
        int bits = 0;
        for (std::uint64_t w : ch->used) bits += std::popcount(w);
        // A chunk with no used rows passes here.
        if (bits != ch->usedRows || used != ch->usedRows) return chunk + "usedRows miscounted";
    }
    // Chunks are visited in rising order, so lastUsed ends on the highest row with words.
    if (lastRow_ != lastUsed) return "lastRow_ is not the last row with words";
    int lastCell = 0;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        const int counted = c < colCount_.size() ? colCount_[c] : 0;
        if (counted != cells[c]) return "column " + std::to_string(c) + " miscounted";
        if (cells[c] > 0) lastCell = static_cast<int>(c);
    }
    if (colCount_.size() > cells.size()) return "columns counted past the last column";
    if (lastCol_ != lastCell) return "lastCol_ is not the last column with a cell";
    if (shares_.size() != pool_.size()) return "a pool slot without its count";
    std::vector<bool> listed(pool_.size(), false);
    for (std::uint32_t slot : free_) {
        if (slot >= pool_.size() || listed[slot])
            return "free_ lists a slot twice or past the pool";
        listed[slot] = true;
    }
    for (std::size_t slot = 0; slot < pool_.size(); ++slot) {
        const std::string at = "pool slot " + std::to_string(slot) + ": ";
        if (shares_[slot] != holders[slot]) return at + "shares miscounted";
        // A formula's slot has at most one holder, since only texts are shared.
        if (pool_[slot].type == CellType::Formula && holders[slot] > 1)
            return at + "a shared formula";
        // The free list must name exactly the slots no entry holds.
        if ((holders[slot] == 0) != listed[slot])
            return at + "free but not listed, or listed but held";
        if (holders[slot] == 0 && pool_[slot].type != CellType::Blank)
            return at + "free but not blank";
    }
    return "";
}

}  // namespace fundara::sheet
