#pragma once

#include <QString>
#include <memory>

#include "zo/NearGrid.h"
#include "zo/NomClassInterface.h"
#include "zo/Types.h"

namespace zo {

// The world's creatures in the order they joined, each under the name it had
// then (compared without regard to case). Their number and their 1-based
// positions are read from the one collection that the plug-ins are handed,
// so nothing else has to be kept in step with it. No creatures means no
// simulation.
class Creatures {
  public:
    using Ptr = std::shared_ptr<_NomClass>;

    int count() const { return items_.Count(); }
    bool isEmpty() const { return items_.isEmpty(); }

    // Creature i, 1..count; fails outside that range, and on an entry that a
    // plug-in left empty.
    _NomClass& at(int i) const {
        const Ptr& c = items_.Item(i);
        if (!c) emptyEntry(i);
        return *c;
    }
    // Its shared handle; fails outside 1..count.
    const Ptr& item(int i) const { return items_.Item(i); }

    // By name; null, or 0, when no creature has it.
    Ptr find(const QString& name) const;
    int indexOf(const QString& name) const { return items_.indexOf(name); }
    bool contains(const QString& name) const { return items_.containsKey(name); }
    // The position of this very creature, 0 when it is not one of them.
    int indexOf(const _NomClass* creature) const { return items_.indexOf(creature); }

    // Appends the creature under its current name; fails, adding nothing,
    // without a creature or when another one has the name.
    void add(Ptr creature);
    // The creatures after it move one place up; fails outside 1..count.
    void remove(int i);
    void clear();

    // How often its creatures moved: each counts its moves here while it
    // is one of them, so a grid of their positions knows when it is stale.
    const MoveCount& moves() const { return *moves_; }

    ::NomletCollection::const_iterator begin() const { return items_.begin(); }
    ::NomletCollection::const_iterator end() const { return items_.end(); }

    // The collection itself, for the calls of the creatures and the plug-ins
    // that take it.
    ::NomletCollection& collection() { return items_; }
    const ::NomletCollection& collection() const { return items_; }

  private:
    [[noreturn]] static void emptyEntry(int i);

    ::NomletCollection items_;
    // Shared with the creatures, which may outlive the world.
    std::shared_ptr<MoveCount> moves_ = std::make_shared<MoveCount>();
};

}  // namespace zo
