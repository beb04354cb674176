#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "EstensioniNascite.h"
#include "zo/Picture.h"
#include "zo/Types.h"

class NomClass;

namespace zo {

// How an individual came into the world.
enum class Origin : uint8_t { Founder = 0, Inserted = 1, Imported = 2, Born = 3 };

// One individual of the record: a creature as it was made. A creature that a
// law remakes in its place is a new individual in the same place.
struct LineageNode {
    uint64_t id = 0;
    // 0 for none. The first is the line the tree follows: the parent the
    // child took its picture and most of its network from.
    uint64_t parents[2] = {0, 0};
    int64_t cycle = 0;  // the record's cycle of its birth
    Origin origin = Origin::Founder;
    bool mutated = false;
    bool alive = true;
    QString law;                  // the law that made it
    QString name;                 // its creature's name
    std::vector<int16_t> genome;  // cells 0.. in order, DnaArray::kFields words each
    uint64_t genomeHash = 0;
    Picture picture;
    int refs = 0;  // 1 while alive, plus one per kept child that names it
};

// The 64-bit FNV-1a hash of a genome's words.
uint64_t genomeHash(const std::vector<int16_t>& words);
// The creature's network as words, cells 0..Ncelle by nine, each cell's
// state (its ninth word) read as 0; empty when it cannot be copied out.
std::vector<int16_t> genomeOf(_NomClass& creature);

// Who descends from whom. Every creature the world holds is one individual
// with a number unique within the record; a child knows its parents, the law
// that made it, its cycle and whether it was mutated. An individual that is
// gone is kept while a living one descends from it, its genome with it, and
// dropped with the last of them: the record holds the living and their
// ancestry, nothing else.
//
// The record follows the population by looking: sync() compares the
// collection with what it saw last (a creature new in it, one gone, one
// whose network was made anew or mutated), and laws that report their
// children (_RegistroNascite) add the parents. It draws no random numbers and
// changes no creature.
class Lineage : public _RegistroNascite {
  public:
    using BirthObserver = std::function<void(const LineageNode&)>;

    struct Living {
        uint64_t id;
        std::shared_ptr<_NomClass> creature;
    };

    Lineage();
    ~Lineage() override;

    // Forgets everything: no individuals, numbers and cycles from the start.
    void clear();
    // A fresh record whose founders are the creatures now in the collection.
    void restart(const NomletCollection& creatures);
    // Catches up with the collection: creatures new to it join with 'origin'
    // (without parents), creatures gone die, a network made anew is a new
    // individual without parents (imported, unless a law is acting) and a
    // mutated one a child of what it was. Born: the law now acting made them.
    void sync(const NomletCollection& creatures, Origin origin);

    // The loop: a law is about to act (asked for its name only when it makes
    // a child; none before the laws), and a cycle ended.
    void beginLaw(std::function<QString()> name);
    void cycleDone();
    // Cycles the record has seen; births inside a cycle count as the cycle
    // that ends next.
    int64_t clock() const { return clock_; }
    int64_t now() const { return inCycle_ ? clock_ + 1 : clock_; }

    void Nascita(_NomClass& Figlio, _NomClass* Genitore1, _NomClass* Genitore2,
                 bool Mutato) override;

    const std::map<uint64_t, LineageNode>& nodes() const { return nodes_; }
    const LineageNode* node(uint64_t id) const;
    // 0 when the creature is not in the record.
    uint64_t idOf(const _NomClass* creature) const;
    // The living as last seen, in the collection's order.
    std::vector<Living> living() const;
    uint64_t nextId() const { return nextId_; }
    bool isEmpty() const { return nodes_.empty(); }

    // Told of every individual that joins, after it is in the record.
    void setObserver(BirthObserver observer) { observer_ = std::move(observer); }

    // Rebuilding a record read from a file: the nodes as they were (their
    // refs are recounted), the living in the collection's order, the clock
    // and the next number. False, leaving the record empty, when they do not
    // hang together.
    bool assign(std::vector<LineageNode> nodes, const std::vector<uint64_t>& livingIds,
                const NomletCollection& creatures, int64_t clock, uint64_t nextId);

  private:
    struct Slot {
        std::weak_ptr<_NomClass> creature;  // holds the address while we compare by it
        const _NomClass* raw = nullptr;
        const NomClass* concrete = nullptr;
        uint32_t renewals = 0;
        uint32_t mutations = 0;
        uint64_t id = 0;
    };
    Slot join(const std::shared_ptr<_NomClass>& creature, Origin origin);
    uint64_t add(_NomClass& creature, Origin origin, uint64_t parentA, uint64_t parentB,
                 bool mutated);
    void changed(Slot& slot, _NomClass& creature, Origin origin);
    void remember(Slot& slot);
    void die(uint64_t id);
    void release(uint64_t id);
    Slot* slotOf(const _NomClass* creature);

    std::map<uint64_t, LineageNode> nodes_;
    std::vector<Slot> slots_;
    // Where each creature's slot is, for the reports in the middle of a law.
    std::unordered_map<const _NomClass*, size_t> where_;
    void index();
    uint64_t nextId_ = 1;
    int64_t clock_ = 0;
    bool inCycle_ = false;
    std::function<QString()> law_;
    BirthObserver observer_;
};

}  // namespace zo
