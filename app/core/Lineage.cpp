/*
 * Records individuals as LineageNode entries keyed by number. Each creature in the collection is
 * tied to its current individual by a Slot holding its address and its last seen renewal and
 * mutation counts. sync() matches the collection against the slots and turns arrivals, departures
 * and changed networks into add() and die() calls, while Nascita() lets a law name a child's
 * parents as the birth happens. A node holds one reference while alive and one per kept child that
 * names it; release() erases a node at zero and walks up its parents. beginLaw() and cycleDone()
 * set the cycle stamped on new nodes.
 */
#include "Lineage.h"

#include <exception>
#include <unordered_map>

#include "creature/NomClass.h"
#include "zo/Arrays.h"
#include "zo/NomClassInterface.h"

namespace zo {

uint64_t genomeHash(const std::vector<int16_t>& words) {
    // The FNV-1a offset basis and prime are used, with each word fed low byte first, so 0x0102
    // feeds 0x02 and then 0x01.
    uint64_t h = 14695981039346656037ull;
    for (const int16_t w : words) {
        const auto u = static_cast<uint16_t>(w);
        for (const uint8_t b : {static_cast<uint8_t>(u & 0xFF), static_cast<uint8_t>(u >> 8)}) {
            h ^= b;
            h *= 1099511628211ull;
        }
    }
    return h;
}

std::vector<int16_t> genomeOf(_NomClass& c) {
    std::vector<int16_t> words;
    try {
        const int last = c.Ncelle();
        // Ncelle() is the last cell's index, so a negative value means no cells.
        if (last < 0) return words;
        DnaArray dna(0, last);
        c.TakeDna(dna);
        words.reserve(static_cast<size_t>(last + 1) * DnaArray::kFields);
        for (int m = 0; m <= last; ++m) {
            const int16_t* cell = dna.cell(m);
            words.insert(words.end(), cell, cell + DnaArray::kFields);
            words.back() = 0;  // the cell's state changes every step: not heredity
        }
    } catch (const std::exception&) {
        // A partial copy is thrown away, so a failed genome is empty.
        words.clear();
    }
    return words;
}

Lineage::Lineage() = default;
Lineage::~Lineage() = default;

void Lineage::clear() {
    nodes_.clear();
    slots_.clear();
    where_.clear();
    // Numbering restarts at 1, keeping 0 free to mean none.
    nextId_ = 1;
    clock_ = 0;
    inCycle_ = false;
    law_ = nullptr;
}

void Lineage::restart(const NomletCollection& creatures) {
    clear();
    sync(creatures, Origin::Founder);
}

void Lineage::beginLaw(std::function<QString()> name) {
    inCycle_ = true;
    law_ = std::move(name);
}

void Lineage::cycleDone() {
    ++clock_;
    inCycle_ = false;
    law_ = nullptr;
}

const LineageNode* Lineage::node(uint64_t id) const {
    const auto it = nodes_.find(id);
    return it == nodes_.end() ? nullptr : &it->second;
}

void Lineage::index() {
    where_.clear();
    where_.reserve(slots_.size());
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].raw) where_.emplace(slots_[i].raw, i);
}

Lineage::Slot* Lineage::slotOf(const _NomClass* creature) {
    const auto it = creature ? where_.find(creature) : where_.end();
    return it == where_.end() ? nullptr : &slots_[it->second];
}

uint64_t Lineage::idOf(const _NomClass* creature) const {
    const auto it = creature ? where_.find(creature) : where_.end();
    return it == where_.end() ? 0 : slots_[it->second].id;
}

std::vector<Lineage::Living> Lineage::living() const {
    std::vector<Living> out;
    out.reserve(slots_.size());
    for (const Slot& s : slots_)
        if (auto c = s.creature.lock(); c && s.id != 0) out.push_back({s.id, std::move(c)});
    return out;
}

void Lineage::remember(Slot& s) {
    if (!s.concrete) return;
    s.renewals = s.concrete->renewals();
    s.mutations = s.concrete->mutations();
}

uint64_t Lineage::add(_NomClass& c, Origin origin, uint64_t parentA, uint64_t parentB,
                      bool mutated) {
    // (0, 5) becomes (5, 0), and (5, 5) becomes (5, 0), so a single parent always sits first.
    if (parentA == 0) std::swap(parentA, parentB);
    if (parentB == parentA) parentB = 0;
    LineageNode n;
    n.id = nextId_++;
    n.parents[0] = parentA;
    n.parents[1] = parentB;
    n.cycle = now();
    n.origin = origin;
    n.mutated = mutated;
    try {
        // A failing read leaves the node with whatever was read, and the node is still recorded.
        if (origin == Origin::Born && law_) n.law = law_();
        n.name = c.name();
        n.picture = c.BmpImage();
    } catch (const std::exception&) {
    }
    n.genome = genomeOf(c);
    n.genomeHash = genomeHash(n.genome);
    n.refs = 1;
    for (const uint64_t p : n.parents)
        if (auto it = nodes_.find(p); p != 0 && it != nodes_.end()) ++it->second.refs;
    const uint64_t id = n.id;
    const LineageNode& stored = nodes_.emplace(id, std::move(n)).first->second;
    if (observer_) observer_(stored);
    return id;
}

Lineage::Slot Lineage::join(const std::shared_ptr<_NomClass>& c, Origin origin) {
    Slot s;
    s.creature = c;
    s.raw = c.get();
    // A null entry gets a slot with id 0 and is never recorded; living() skips it.
    if (!c) return s;
    s.concrete = dynamic_cast<const NomClass*>(c.get());
    remember(s);
    s.id = add(*c, origin, 0, 0, false);
    return s;
}

void Lineage::changed(Slot& s, _NomClass& c, Origin origin) {
    const bool renewed = s.concrete->renewals() != s.renewals;
    const bool mutated = s.concrete->mutations() != s.mutations;
    remember(s);
    const uint64_t before = s.id;
    // Made anew by someone who did not say from whom: no parents, and
    // outside a law a network brought in. Only mutated: a child of what it
    // was.
    const Origin o = !renewed || origin == Origin::Born ? Origin::Born : Origin::Imported;
    s.id = add(c, o, renewed ? 0 : before, 0, mutated);
    // The old node dies after the child is added, so the child's reference keeps it as an
    // ancestor. Dying first could erase it at zero references and leave the child naming a missing
    // node.
    die(before);
}

void Lineage::sync(const NomletCollection& cs, Origin origin) {
    const auto differs = [](const Slot& s) {
        return s.concrete &&
               (s.concrete->renewals() != s.renewals || s.concrete->mutations() != s.mutations);
    };
    // Nearly always nobody came, went or moved: one pass in step.
    if (static_cast<int>(slots_.size()) == cs.Count()) {
        // The fast path applies only while the same addresses stand in the same order, so where_
        // stays valid without rebuilding.
        size_t i = 0;
        bool inStep = true;
        for (const auto& c : cs) {
            Slot& s = slots_[i++];
            if (s.raw != c.get()) {
                inStep = false;
                break;
            }
            if (differs(s)) changed(s, *c, origin);
        }
        // When the pass breaks partway, the slots already handled hold their new counts, so the
        // slow pass does not record them again.
        if (inStep) return;
    }
    std::unordered_map<const _NomClass*, Slot> before;
    before.reserve(slots_.size());
    // Slots are keyed by address, so creatures that merely moved keep their individuals.
    for (Slot& s : slots_) before.emplace(s.raw, std::move(s));
    std::vector<Slot> next;
    next.reserve(static_cast<size_t>(cs.Count()));
    for (const auto& c : cs) {
        const auto it = c ? before.find(c.get()) : before.end();
        if (it == before.end()) {
            next.push_back(join(c, origin));
            continue;
        }
        next.push_back(std::move(it->second));
        before.erase(it);
        if (differs(next.back())) changed(next.back(), *c, origin);
    }
    for (auto& [raw, s] : before)
        if (s.id != 0) die(s.id);
    slots_ = std::move(next);
    // Positions changed, so the address-to-slot index is rebuilt.
    index();
}

void Lineage::Nascita(_NomClass& child, _NomClass* parentA, _NomClass* parentB, bool mutated) {
    Slot* s = slotOf(&child);
    // A child the record never saw joins at the next look, without parents.
    if (!s) return;
    // Unknown parents give 0, which add() drops.
    const uint64_t a = idOf(parentA), b = idOf(parentB);
    const uint64_t before = s->id;
    // Taking the counts now keeps the next sync() from treating this birth's renewal or mutation
    // as another change.
    remember(*s);
    s->id = add(child, Origin::Born, a, b, mutated);
    if (before != 0) die(before);
}

void Lineage::die(uint64_t id) {
    const auto it = nodes_.find(id);
    // A second die() on the same node is a no-op, so its living reference is released only once.
    if (it == nodes_.end() || !it->second.alive) return;
    it->second.alive = false;
    release(id);
}

void Lineage::release(uint64_t id) {
    // A work list is used instead of recursion. For example, if A has refs 2 (alive plus child B),
    // A dying leaves 1; when B dies, B reaches 0 and is erased, and A drops to 0 and goes too.
    std::vector<uint64_t> pending{id};
    while (!pending.empty()) {
        const uint64_t k = pending.back();
        pending.pop_back();
        const auto it = nodes_.find(k);
        if (it == nodes_.end() || --it->second.refs > 0) continue;
        for (const uint64_t p : it->second.parents)
            if (p != 0) pending.push_back(p);
        nodes_.erase(it);
    }
}

bool Lineage::assign(std::vector<LineageNode> nodes, const std::vector<uint64_t>& livingIds,
                     const NomletCollection& creatures, int64_t clock, uint64_t nextId) {
    clear();
    if (static_cast<int>(livingIds.size()) != creatures.Count()) return false;
    for (LineageNode& n : nodes) {
        // Every id must be nonzero, below nextId and unique; the comma expression empties the
        // record before returning false.
        if (n.id == 0 || n.id >= nextId || nodes_.count(n.id)) return clear(), false;
        n.refs = 0;
        n.alive = false;
        const uint64_t id = n.id;
        nodes_.emplace(id, std::move(n));
    }
    int i = 0;
    for (const auto& c : creatures) {
        const uint64_t id = livingIds[static_cast<size_t>(i++)];
        const auto it = nodes_.find(id);
        // A living id may be used once only, since alive is already true on a repeat.
        if (!c || it == nodes_.end() || it->second.alive) return clear(), false;
        it->second.alive = true;
        it->second.refs = 1;
        Slot s;
        s.creature = c;
        s.raw = c.get();
        s.concrete = dynamic_cast<const NomClass*>(c.get());
        remember(s);
        s.id = id;
        slots_.push_back(std::move(s));
    }
    for (const auto& [id, n] : nodes_)
        for (const uint64_t p : n.parents) {
            if (p == 0) continue;
            const auto it = nodes_.find(p);
            // A parent's id must be smaller than its child's, which rules out cycles in the
            // ancestry.
            if (it == nodes_.end() || p >= id) return clear(), false;
            ++it->second.refs;
        }
    // Every kept individual must lead to a living one.
    for (const auto& [id, n] : nodes_)
        if (n.refs == 0) return clear(), false;
    // The slots were pushed in collection order, so the index can now be rebuilt.
    index();
    clock_ = clock;
    nextId_ = nextId;
    return true;
}

}  // namespace zo
