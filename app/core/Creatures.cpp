/*
 * Keeps the world's creatures in the NomletCollection and attaches each NomClass among them to the
 * shared move count while it is listed, detaching it (null) when it is removed or cleared.
 */
#include "Creatures.h"

#include "creature/NomClass.h"
#include "zo/Failure.h"

namespace zo {

namespace {
void countMoves(const Creatures::Ptr& c, std::shared_ptr<MoveCount> moves) {
    if (auto* n = dynamic_cast<NomClass*>(c.get())) n->countMovesIn(std::move(moves));
}
}  // namespace

void Creatures::emptyEntry(int i) {
    throw Failure("creature entry " + std::to_string(i) + " is empty");
}

Creatures::Ptr Creatures::find(const QString& name) const {
    const int i = items_.indexOf(name);
    // Positions start at 1, so 0 means no entry has the name.
    return i == 0 ? nullptr : items_.Item(i);
}

void Creatures::add(Ptr creature) {
    if (!creature) throw Failure("no creature to add");
    const QString name = creature->name();
    items_.Add(creature, name);
    countMoves(creature, moves_);
}

void Creatures::remove(int i) {
    const Ptr gone = items_.Item(i);
    items_.Remove(i);
    // Unless it is listed once more (a plug-in may list one twice).
    if (items_.indexOf(gone.get()) == 0) countMoves(gone, nullptr);
}

void Creatures::clear() {
    for (const auto& c : items_) countMoves(c, nullptr);
    items_.clear();
}

}  // namespace zo
