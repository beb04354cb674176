/*
 * Records, for each sense of a collection, its pointer, whether it is a fast sense and that
 * sense's promises, and keeps a shared reference so the senses stay alive. It also works out a
 * per-sense keep flag and whether every sense may be grouped. describes() later tells whether the
 * same collection still holds the same senses in the same order.
 */
#include "SenseRoster.h"

#include <typeinfo>

#include "EstensioniSensi.h"
#include "EstensioniSensiRapide.h"

namespace {
using Fast = _EstensioneSensiRapida;
constexpr uint32_t kReads =
    Fast::kLeggePassi | Fast::kLeggeEnergie | Fast::kLeggeCreature | Fast::kLeggeOggetti;
constexpr uint32_t kWrites =
    Fast::kScrivePassi | Fast::kScriveEnergie | Fast::kScriveCreature | Fast::kScriveOggetti;
// The write bits sit eight above the read bits of the same part.
uint32_t writes(uint32_t p) {
    // Shifting the write bits down lines them up with the read bits, so one part's read and write
    // compare bit for bit.
    return (p & kWrites) >> 8;
}
uint32_t touches(uint32_t p) {
    return (p & kReads) | writes(p);
}
}  // namespace

void SenseRoster::build(const SensiCollection& sensi) {
    from_ = &sensi;
    held_.clear();
    entries_.clear();
    for (const auto& s : sensi) {
        held_.push_back(s);
        Entry e;
        e.sense = s.get();
        e.fast = dynamic_cast<Fast*>(s.get());
        if (e.fast) e.promises = e.fast->Promesse();
        entries_.push_back(e);
    }
    keeps_.clear();
    for (const Entry& e : entries_)
        keeps_.push_back((e.promises & Fast::kLasciaInattive) && e.fast ? 0 : 1);
    keeps_.push_back(1);
    grouped_ = true;
    for (size_t i = 0; i < entries_.size() && grouped_; ++i) {
        const Entry& a = entries_[i];
        if (!a.fast || !(a.promises & Fast::kNonFallisce)) grouped_ = false;
        for (size_t j = i + 1; j < entries_.size() && grouped_; ++j) {
            const Entry& b = entries_[j];
            // Two senses of one class may share what their library keeps.
            if (!b.fast || typeid(*a.sense) == typeid(*b.sense)) grouped_ = false;
            // Any sense that writes a part another reads or writes stops grouping.
            if ((writes(a.promises) & touches(b.promises)) ||
                (writes(b.promises) & touches(a.promises)))
                grouped_ = false;
        }
    }
}

void SenseRoster::clear() {
    from_ = nullptr;
    held_.clear();
    entries_.clear();
    keeps_.assign(1, 1);
    grouped_ = false;
}

bool SenseRoster::describes(const SensiCollection& sensi) const {
    // The same address and count are checked first; then each sense pointer must match in order.
    if (&sensi != from_ || sensi.Count() != count()) return false;
    size_t i = 0;
    for (const auto& s : sensi)
        if (s.get() != entries_[i++].sense) return false;
    return true;
}
