#include "Creatures.h"

#include "zo/Failure.h"

namespace zo {

void Creatures::emptyEntry(int i) {
    throw Failure("creature entry " + std::to_string(i) + " is empty");
}

Creatures::Ptr Creatures::find(const QString& name) const {
    const int i = items_.indexOf(name);
    return i == 0 ? nullptr : items_.Item(i);
}

void Creatures::add(Ptr creature) {
    if (!creature) throw Failure("no creature to add");
    const QString name = creature->name();
    items_.Add(std::move(creature), name);
}

void Creatures::remove(int i) {
    items_.Remove(i);
}

}  // namespace zo
