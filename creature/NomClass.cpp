#include "NomClass.h"

#include <algorithm>
#include <bitset>
#include <optional>
#include <type_traits>

#include "EstensioniSensi.h"
#include "EstensioniSensiRapide.h"
#include "SenseRoster.h"
#include "WideStep.h"
#include "zo/Failure.h"
#include "zo/Numeric.h"
#include "zo/Random.h"

using zo::draw;
using zo::intFloor;

namespace {
int16_t drawWord() {
    return static_cast<int16_t>(intFloor(draw() * 65536.0 - 32768.0));
}
int drawPictureNumber() {
    return static_cast<int>(intFloor(draw() * 13.99));
}
}  // namespace

NomClass::NomClass() {
    zo::reseedFromClock();
    id_ = 22222;
    energia_ = zo::toInt16(31000.0 + draw() * 300.0);
}

NomClass::NomClass(const NomClass& other) : _NomClass(), std::enable_shared_from_this<NomClass>() {
    copyFrom(other);
}

NomClass::~NomClass() = default;

void NomClass::copyFrom(const NomClass& o) {
    if (&o == this) return;
    name_ = o.name_;
    id_ = o.id_;
    xpos_ = o.xpos_;
    ypos_ = o.ypos_;
    moved();
    energia_ = o.energia_;
    mutaValue_ = o.mutaValue_;
    xstep_ = o.xstep_;
    ystep_ = o.ystep_;
    ncelle_ = o.ncelle_;
    arenaX_ = o.arenaX_;
    arenaY_ = o.arenaY_;
    bmpImage_ = o.bmpImage_;
    kcon_ = o.kcon_;
    bmpNum_ = o.bmpNum_;
    if (capacity_ < o.capacity_) {
        cells_ = std::make_unique<CellRecord[]>(static_cast<size_t>(o.capacity_));
        stato_ = std::make_unique<int16_t[]>(static_cast<size_t>(o.capacity_));
        capacity_ = o.capacity_;
    }
    std::copy(o.cells_.get(), o.cells_.get() + o.capacity_, cells_.get());
    std::copy(o.stato_.get(), o.stato_.get() + o.capacity_, stato_.get());
    std::fill(cells_.get() + o.capacity_, cells_.get() + capacity_, CellRecord{});
    std::fill(stato_.get() + o.capacity_, stato_.get() + capacity_, int16_t{0});
    ++stateWrites_;
    dirty_ = true;
}

CellRecord NomClass::cell(int c) const {
    if (c < kFirstCell || c > kLastCell) throw zo::OutOfRange("cell " + std::to_string(c));
    if (c + 1 >= capacity_) return CellRecord{};
    CellRecord r = cells_[static_cast<size_t>(c + 1)];
    r.Stato = stato_[static_cast<size_t>(c + 1)];
    return r;
}

void NomClass::grow(int c) {
    if (c < kFirstCell || c > kLastCell) throw zo::OutOfRange("cell " + std::to_string(c));
    // Doubling keeps a network that grows one cell per mutation cheap.
    const int size = std::min(std::max({c + 2, 2 * capacity_, 16}), kLastCell - kFirstCell + 1);
    auto cells = std::make_unique<CellRecord[]>(static_cast<size_t>(size));
    auto stato = std::make_unique<int16_t[]>(static_cast<size_t>(size));
    std::copy(cells_.get(), cells_.get() + capacity_, cells.get());
    std::copy(stato_.get(), stato_.get() + capacity_, stato.get());
    cells_ = std::move(cells);
    stato_ = std::move(stato);
    capacity_ = size;
    ++stateWrites_;
    dirty_ = true;  // compiled inputs are bounded by the capacity
}

int NomClass::lastNetworkCell() const {
    return std::min<int>(ncelle_, kLastCell);
}

void NomClass::requireNetworkSize(int ncelle) const {
    if (ncelle > kLastCell)
        throw zo::OutOfRange("a network of " + std::to_string(ncelle + 1) +
                             " cells does not fit the cell table");
}

// ---- pictures -------------------------------------------------------------

const std::vector<zo::Picture>& NomClass::stockPictures() {
    static const std::vector<zo::Picture> stock = [] {
        // A small beetle: b body, l legs and feelers, e eyes.
        static const char* shape[7] = {
            "l.l.l.l",  // feelers
            ".lebel.",  //
            "l.bbb.l",  //
            ".bbbbb.",  //
            "l.bbb.l",  //
            ".lbbbl.",  //
            "l.....l",
        };
        struct Hue {
            QRgb body, legs;
            bool hollow;
        };
        const Hue hues[14] = {
            {qRgb(150, 40, 170), qRgb(110, 20, 130), false},    // 0 purple
            {qRgb(0, 230, 230), qRgb(0, 150, 150), false},      // 1 cyan
            {qRgb(140, 140, 20), qRgb(40, 200, 40), false},     // 2 olive and green
            {qRgb(170, 170, 170), qRgb(110, 110, 110), false},  // 3 grey
            {qRgb(190, 170, 0), qRgb(130, 115, 0), false},      // 4 dark yellow
            {qRgb(40, 170, 60), qRgb(20, 110, 40), false},      // 5 green
            {qRgb(255, 40, 255), qRgb(170, 0, 170), false},     // 6 magenta
            {qRgb(255, 30, 30), qRgb(180, 0, 0), false},        // 7 red
            {qRgb(150, 0, 10), qRgb(100, 0, 0), false},         // 8 dark red
            {qRgb(40, 60, 255), qRgb(20, 30, 170), false},      // 9 blue
            {qRgb(110, 130, 50), qRgb(75, 90, 30), false},      // 10 olive green
            {qRgb(90, 255, 90), qRgb(40, 200, 40), false},      // 11 green
            {qRgb(70, 150, 255), qRgb(40, 90, 200), false},     // 12 blue
            {qRgb(0, 220, 0), qRgb(0, 220, 0), true},           // 13 green on black
        };
        std::vector<zo::Picture> out;
        for (const Hue& h : hues) {
            QImage img(7, 7, QImage::Format_RGB32);
            img.fill(qRgb(0, 0, 0));
            for (int y = 0; y < 7; ++y)
                for (int x = 0; x < 7; ++x) {
                    char k = shape[y][x];
                    bool edge = x == 0 || y == 0 || x == 6 || y == 6 || shape[y - 1][x] != 'b' ||
                                shape[y + 1][x] != 'b' || shape[y][x - 1] != 'b' ||
                                shape[y][x + 1] != 'b';
                    if (k == 'b' && (!h.hollow || edge)) img.setPixel(x, y, h.body);
                    if (k == 'l') img.setPixel(x, y, h.legs);
                    if (k == 'e') img.setPixel(x, y, qRgb(255, 255, 255));
                }
            out.push_back(zo::makePicture(std::move(img)));
        }
        return out;
    }();
    return stock;
}

zo::Picture NomClass::stockPicture(int number) {
    return stockPictures()[static_cast<size_t>(std::clamp(number, 0, 13))];
}

VARIANT NomClass::BmpNum() const {
    const auto& stock = stockPictures();
    for (int i = 0; i < 14; ++i)
        if (bmpImage_ && stock[static_cast<size_t>(i)].get() == bmpImage_.get())
            return VARIANT(static_cast<int16_t>(i));
    return VARIANT();
}

// A number outside 0..13, which only a damaged file brings, is kept as the
// stored number and shows the nearest stock picture.
void NomClass::setBmpNum(const VARIANT& v) {
    int16_t n = v.toInt16();
    bmpNum_ = n;
    bmpImage_ = stockPicture(n);
}

void NomClass::ChangeBmp() {
    bmpImage_ = stockPicture(drawPictureNumber());
}

void NomClass::ReLoadBMP() {
    bmpImage_ = stockPicture(bmpNum_);
}

// ---- cell draws -----------------------------------------------------------

void NomClass::drawKind(CellRecord& c, const SensiCollection& sensi) {
    for (;;) {
        int j = static_cast<int>(intFloor(4.0 * draw()));
        int m = static_cast<int>(intFloor(13.0 * draw()));
        if (10 - j < m) {
            if (sensi.Count() == 0) continue;
            c.Tipo = kSenseCell;
        } else {
            c.Tipo = kLogicCell;
        }
        return;
    }
}

void NomClass::drawTable(CellRecord& c, const SensiCollection& sensi) {
    if (c.Tipo >= 10) {
        const int count = sensi.Count();
        int v = 0;
        while (v == 0) v = static_cast<int>(intFloor(draw() * count + 0.999));
        c.Tabella = static_cast<int16_t>(v);
    } else {
        c.Tabella = drawWord();
    }
}

int16_t NomClass::drawInput() const {
    double v = intFloor(draw() * ncelle_ * kcon_);
    return v > ncelle_ ? int16_t(-1) : static_cast<int16_t>(v);
}

void NomClass::drawPlace(CellRecord& c, int last, int self) {
    std::bitset<kPlaces> used;
    for (int k = 0; k <= last; ++k) {
        if (k == self) continue;
        int p = at(k).Posto;
        if (p >= 0 && p < kPlaces) used.set(static_cast<size_t>(p));
    }
    if (used.all()) return;  // no free place: only a damaged genome gets here
    int v;
    do {
        v = static_cast<int>(intFloor(draw() * kPlaces));
    } while (used.test(static_cast<size_t>(v)));
    c.Posto = static_cast<int16_t>(v);
}

void NomClass::buildCell(int index, const SensiCollection& sensi, int placesLast) {
    CellRecord& c = at(index);
    drawKind(c, sensi);
    drawTable(c, sensi);
    c.Switch = drawWord();
    c.Ingresso1 = drawInput();
    c.Ingresso2 = drawInput();
    c.Ingresso3 = drawInput();
    c.Ingresso4 = drawInput();
    drawPlace(c, placesLast, index);
    stato_[static_cast<size_t>(index + 1)] = 0;
    ++stateWrites_;
    dirty_ = true;
}

// ---- networks -------------------------------------------------------------

void NomClass::CreaNuovo(SensiCollection& sensi) {
    if (ncelle_ > kMaxNcelle)
        throw zo::Failure("a network has at most 900 cells (Ncelle 0..899), asked for " +
                          std::to_string(ncelle_ + 1));
    kcon_ = static_cast<int16_t>(intFloor(draw() * 1.99) + 1);
    bmpImage_ = stockPicture(drawPictureNumber());
    for (int c = 0; c <= ncelle_; ++c) buildCell(c, sensi, c - 1);
    xpos_ = zo::toInt16(intFloor(arenaX_ / 2.0) + draw() * 40.0 - 20.0);
    ypos_ = zo::toInt16(intFloor(arenaY_ / 2.0) + draw() * 40.0 - 20.0);
    ++renewals_;
}

void NomClass::CreaClone(DnaArray& rna) {
    requireNetworkSize(ncelle_);
    if (ncelle_ >= 0 && !rna.coversCells(0, ncelle_))
        throw zo::OutOfRange("the genome does not cover cells 0.." + std::to_string(ncelle_));
    for (int c = 0; c <= ncelle_; ++c) {
        const int16_t* src = rna.cell(c);
        CellRecord& dst = at(c);
        std::copy(src, src + DnaArray::kFields, &dst.Tipo);
        stato_[static_cast<size_t>(c + 1)] = 0;
    }
    ++stateWrites_;
    dirty_ = true;
    ++renewals_;
    const double e = energia_;
    const double r1 = draw();
    const double r2 = draw();
    const double value = zo::roundHalfEven(e + e * r1 / 10.0 - e * r2 / 20.0);
    if (value >= -32768.0 && value <= 32767.0) energia_ = static_cast<int16_t>(value);
}

void NomClass::TakeDna(DnaArray& tdna) {
    requireNetworkSize(ncelle_);
    if (ncelle_ >= 0 && !tdna.coversCells(0, ncelle_))
        throw zo::OutOfRange("the genome does not cover cells 0.." + std::to_string(ncelle_));
    for (int c = 0; c <= ncelle_; ++c) {
        const CellRecord& src = at(c);
        int16_t* dst = tdna.cell(c);
        std::copy(&src.Tipo, &src.Tipo + DnaArray::kFields, dst);
        dst[8] = stato_[static_cast<size_t>(c + 1)];
    }
}

// The cells of one sense gathered for one fast call.
struct NomClass::Batch {
    int sense = -1;  // index in the roster; -1 while empty
    int count = 0;
    uint16_t cell[kLastCell + 1];
    int16_t sw[kLastCell + 1];
    int16_t given[kLastCell + 1];  // the words as the call was given them
    uint8_t r[kLastCell + 1];
    void add(int s, uint16_t c, int16_t w, uint8_t v) {
        sense = s;
        cell[count] = c;
        sw[count] = w;
        given[count] = w;
        r[count] = v;
        ++count;
    }
};

void NomClass::Esegui(SensiCollection& sensi, NomletCollection& nomlet,
                      OggettiCollection& oggetti) {
    // Called alone: the senses are looked up for this step only.
    const SenseRoster roster(sensi);
    Esegui(roster, nomlet, oggetti);
}

void NomClass::Esegui(const SenseRoster& roster, NomletCollection& nomlet,
                      OggettiCollection& oggetti) {
    xstep_ = 0;
    ystep_ = 0;
    failedSense_ = -1;

    const int last = lastNetworkCell();
    if (last < 0) return;
    if (dirty_ || last != compiledLast_) compile();
    int16_t next[kLastCell + 1];
    const bool wide = wideOn_ && wideStepsAvailable();
    if (wide)
        wideStep(*wide_, stato_.get(), next);
    else
        evaluate(ops_.get(), 0, logicOps_, stato_.get(), next);
    if (logicOps_ <= last) {
        if (roster.grouped())
            groupedSenseCells(roster, nomlet, oggetti, wide, next);
        else
            senseCells(roster, nomlet, oggetti, logicOps_, last, next);
    }
    std::copy(next, next + last + 1, stato_.get() + 1);
    ++stateWrites_;
}

void NomClass::callFast(const SenseRoster& roster, Batch& b, NomletCollection& nomlet,
                        OggettiCollection& oggetti, int16_t* next) {
    if (b.count == 0) return;
    CelleSensoRapide celle{b.count, b.sw, b.r, *this, name_, xpos_, ypos_, nomlet, oggetti};
    // The words go back to their cells whatever happens, as through the
    // reference the cell-by-cell call takes.
    // The cells stay where they are: a fast call does not change the network.
    auto keepWords = [&] {
        for (int i = 0; i < b.count; ++i)
            if (b.sw[i] != b.given[i]) {
                cells_[b.cell[i] + 1u].Switch = b.sw[i];
                dirty_ = true;
            }
    };
    try {
        roster[b.sense].fast->EseguiCelle(celle);
    } catch (...) {
        keepWords();
        failedSense_ = b.sense;
        b.count = 0;
        throw;
    }
    keepWords();
    for (int i = 0; i < b.count; ++i) next[b.cell[i]] = b.r[i];
    b.count = 0;
}

void NomClass::senseCells(const SenseRoster& roster, NomletCollection& nomlet,
                          OggettiCollection& oggetti, int first, int last, int16_t* next) {
    // The cell-by-cell call hands over an owning reference to the creature:
    // made at the first such call.
    std::shared_ptr<_NomClass> self;
    const int count = roster.count();
    const Op* ops = ops_.get();
    const int16_t* st = stato_.get();
    Batch batch;
    for (int k = first; k <= last; ++k) {
        const Op& op = ops[k];
        uint8_t r = static_cast<uint8_t>(st[op.in[0]] ^ st[op.in[1]] ^ st[op.in[2]] ^ st[op.in[3]]);
        const int s = op.table - 1;
        if (static_cast<uint32_t>(s) >= static_cast<uint32_t>(count)) {
            next[op.cell] = r;
            continue;
        }
        const SenseRoster::Entry& e = roster[s];
        if (e.fast) {
            // Cells the sense would leave alone; the others of one sense in
            // a row go in one call.
            if (r == 0 && (e.promises & _EstensioneSensiRapida::kLasciaInattive)) {
                next[op.cell] = 0;
                continue;
            }
            if (batch.sense != s) callFast(roster, batch, nomlet, oggetti, next);
            batch.add(s, op.cell, cells_[op.cell + 1u].Switch, r);
            continue;
        }
        callFast(roster, batch, nomlet, oggetti, next);
        batch.sense = -1;
        if (!self) {
            self = weak_from_this().lock();
            if (!self) self = std::shared_ptr<_NomClass>(std::shared_ptr<_NomClass>(), this);
        }
        const uint32_t writes = stateWrites_;
        // The table never shrinks, so the cell stays within it.
        int16_t& word = cells_[op.cell + 1u].Switch;
        const int16_t given = word;
        try {
            e.sense->Esegui(word, nomlet, oggetti, self, r);
        } catch (...) {
            failedSense_ = s;
            throw;
        }
        // The compiled copy of the word is out of date.
        if (cells_[op.cell + 1u].Switch != given) dirty_ = true;
        if (stateWrites_ != writes) {
            // The sense rewrote the states (or grew the network): the
            // logic cells after it read them as they are now.
            st = stato_.get();
            int from = 0;
            while (from < first && ops[from].cell < op.cell) ++from;
            evaluate(ops, from, first, st, next);
        }
        next[op.cell] = r;
    }
    callFast(roster, batch, nomlet, oggetti, next);
}

void NomClass::groupedSenseCells(const SenseRoster& roster, NomletCollection& nomlet,
                                 OggettiCollection& oggetti, bool computed, int16_t* next) {
    // With computed, next holds each sense cell's exclusive-or of its inputs
    // on entry; otherwise they are worked out here.
    // Every sense is fast and keeps to its own part of the world: each one
    // takes all of its cells at once, in cell order. The cells of all the
    // senses are gathered first and their states written back last, without
    // a branch on which cells are active: that follows no pattern the
    // processor could guess.
    const uint32_t count = static_cast<uint32_t>(roster.count());
    const uint8_t* keeps = roster.keepsInactive();
    const SenseOp* ops = byTable_.get();
    const SenseInputs* ins = byTableIn_.get();
    const int16_t* st = stato_.get();
    // Gathered: the cells called, sense after sense.
    int16_t sw[kLastCell + 1];
    int16_t given[kLastCell + 1];  // the words as the senses were given them
    uint8_t r[kLastCell + 1];
    uint16_t cellOf[kLastCell + 1];
    auto gather = [&](auto computed) {
        int j = 0;
        int begin = 0;  // the group's first op
        for (Group& g : groups_) {
            // Whether a sense is called for its inactive cells is the same
            // for all of its cells.
            const int keep = keeps[std::min(static_cast<uint32_t>(g.table - 1), count)];
            g.from = j;
            const int end = g.end;
            for (int k = begin; k < end; ++k) {
                const SenseOp& op = ops[k];
                // A cell left out is inactive, and stays so: its state stays
                // this exclusive-or, 0.
                uint8_t xr;
                if constexpr (decltype(computed)::value) {
                    xr = static_cast<uint8_t>(next[op.cell]);
                } else {
                    const SenseInputs& in = ins[k];
                    xr = static_cast<uint8_t>(st[in[0]] ^ st[in[1]] ^ st[in[2]] ^ st[in[3]]);
                    next[op.cell] = xr;
                }
                sw[j] = op.sw;
                given[j] = op.sw;
                r[j] = xr;
                cellOf[j] = op.cell;
                j += (xr != 0) | keep;
            }
            g.to = j;
            begin = g.end;
        }
        return j;
    };
    const int j = computed ? gather(std::true_type{}) : gather(std::false_type{});
    // The words go back to their cells whatever happens, as through the
    // reference the cell-by-cell call takes; the cells stay where they are:
    // a fast call does not change the network.
    auto keepWords = [&](int upTo) {
        for (int i = 0; i < upTo; ++i)
            if (sw[i] != given[i]) {
                cells_[cellOf[i] + 1u].Switch = sw[i];
                dirty_ = true;
            }
    };
    for (const Group& g : groups_) {
        const uint32_t s = static_cast<uint32_t>(g.table - 1);
        if (s < count && g.to > g.from) {
            CelleSensoRapide celle{g.to - g.from, sw + g.from, r + g.from, *this,  name_,
                                   xpos_,         ypos_,       nomlet,     oggetti};
            try {
                roster[static_cast<int>(s)].fast->EseguiCelle(celle);
            } catch (...) {
                keepWords(g.to);
                failedSense_ = static_cast<int>(s);
                throw;
            }
        }
    }
    // Senses seldom change a word: the words are compared as the states go back.
    int changed = 0;
    for (int i = 0; i < j; ++i) {
        next[cellOf[i]] = r[i];
        changed |= sw[i] ^ given[i];
    }
    if (changed) keepWords(j);
}

void NomClass::evaluate(const Op* ops, int from, int to, const int16_t* st, int16_t* next) {
    for (int k = from; k < to; ++k) {
        const Op& op = ops[k];
        const unsigned a = static_cast<uint8_t>(st[op.in[0]]);
        const unsigned b = static_cast<uint8_t>(st[op.in[1]]);
        const unsigned d = static_cast<uint8_t>(st[op.in[2]]);
        const unsigned e = static_cast<uint8_t>(st[op.in[3]]);
        const unsigned idx = (8 * e + 4 * d + 2 * b + a + 1) & 255u;
        next[op.cell] = static_cast<int16_t>((op.table >> std::min(idx, 31u)) & 1);
    }
}

void NomClass::compile() {
    const int last = lastNetworkCell();
    at(last);  // the states of every cell the pass writes
    if (last + 1 > opsCapacity_) {
        opsCapacity_ = std::min(std::max(last + 1, 2 * opsCapacity_), kLastCell + 1);
        ops_ = std::make_unique<Op[]>(static_cast<size_t>(opsCapacity_));
        byTable_ = std::make_unique<SenseOp[]>(static_cast<size_t>(opsCapacity_));
        byTableIn_ = std::make_unique<SenseInputs[]>(static_cast<size_t>(opsCapacity_));
    }
    // An input beyond the states held reads the ground cell: both read zero.
    const int held = capacity_;
    auto index = [held](int16_t in) -> uint16_t {
        return in >= kFirstCell && in + 1 < held ? static_cast<uint16_t>(in + 1) : uint16_t(0);
    };
    auto make = [&](int p) {
        const CellRecord& c = at(p);
        return Op{c.Tabella,
                  {index(c.Ingresso1), index(c.Ingresso2), index(c.Ingresso3), index(c.Ingresso4)},
                  static_cast<uint16_t>(p),
                  c.Switch};
    };
    int k = 0;
    for (int p = 0; p <= last; ++p)
        if (at(p).Tipo < 10) ops_[static_cast<size_t>(k++)] = make(p);
    logicOps_ = k;
    for (int p = 0; p <= last; ++p)
        if (at(p).Tipo >= 10) ops_[static_cast<size_t>(k++)] = make(p);
    std::vector<Op> sorted(ops_.get() + logicOps_, ops_.get() + k);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Op& a, const Op& b) { return a.table < b.table; });
    groups_.clear();
    for (size_t j = 0; j < sorted.size(); ++j) {
        byTable_[j] = {sorted[j].cell, sorted[j].sw};
        std::copy(sorted[j].in, sorted[j].in + 4, byTableIn_[j].begin());
        if (groups_.empty() || groups_.back().table != sorted[j].table)
            groups_.push_back({sorted[j].table, static_cast<int>(j), 0, 0});
        groups_.back().end = static_cast<int>(j) + 1;
    }
    compileWide(last, index);
    compiledLast_ = last;
    dirty_ = false;
}

template <typename Index>
void NomClass::compileWide(int last, const Index& index) {
    wideOn_ = false;
    if (!wideStepsAvailable() || last + 1 >= WideNet::kStates) return;
    if (!wide_) wide_ = std::make_unique<WideNet>();
    WideNet& w = *wide_;
    w = WideNet{};
    w.chunks = (last + 64) / 64;
    w.held = std::min(capacity_, WideNet::kStates);
    for (int p = 0; p <= last; ++p) {
        const CellRecord& c = at(p);
        const int16_t ins[4] = {c.Ingresso1, c.Ingresso2, c.Ingresso3, c.Ingresso4};
        for (int j = 0; j < 4; ++j) {
            const uint16_t i = index(ins[j]);
            if (i >= WideNet::kStates) return;  // beyond what one step's shuffle reaches
            w.in[j][p] = static_cast<uint8_t>(i);
        }
        const auto table = static_cast<uint32_t>(int32_t{c.Tabella});
        for (int b = 0; b < 4; ++b) w.table[b][p] = static_cast<uint8_t>(table >> (8 * b));
        if (c.Tipo >= 10) w.sense[p / 64] |= uint64_t{1} << (p % 64);
    }
    wideOn_ = true;
}

void NomClass::Mutazioni(SensiCollection& sensi) {
    if (mutaValue_ == 0) return;
    dirty_ = true;
    ++mutations_;
    if (ncelle_ < 0 || ncelle_ > kLastCell)
        throw zo::OutOfRange("no network to mutate (Ncelle " + std::to_string(ncelle_) + ")");
    zo::waitForClockTick();

    if (intFloor(draw() * 14.0) < mutaValue_) bmpImage_ = stockPicture(drawPictureNumber());

    // Growth stops at 900 cells, the number of places on the grid.
    if (intFloor(draw() * 30.0) == 5 && ncelle_ < kMaxNcelle) {
        ncelle_ = static_cast<int16_t>(ncelle_ + 1);
        buildCell(ncelle_, sensi, ncelle_ - 1);
    }

    const int16_t rounds = zo::wrap16(3 * static_cast<int>(mutaValue_));
    for (int count = 0; count <= rounds; ++count) {
        const int n = static_cast<int>(intFloor(draw() * ncelle_));
        CellRecord& c = at(n);
        const int v = static_cast<int>(intFloor(draw() * 20.99));
        kcon_ = static_cast<int16_t>(intFloor(draw() * 1.99) + 1);
        if (v <= 8) {
            drawKind(c, sensi);
            drawTable(c, sensi);
        }
        if (intFloor(draw() * 5.0) < 3) c.Switch = drawWord();
        if (v >= 9 && v <= 14) c.Switch = drawWord();
        switch (v) {
            case 15:
                c.Ingresso1 = drawInput();
                break;
            case 16:
                c.Ingresso2 = drawInput();
                break;
            case 17:
                c.Ingresso3 = drawInput();
                break;
            case 18:
                c.Ingresso4 = drawInput();
                break;
            case 19:
            case 20:
                drawPlace(c, ncelle_, n);
                break;
            default:
                break;
        }
    }
}
