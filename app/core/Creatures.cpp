#include "Creatures.h"

#include "zo/Failure.h"

namespace zo {

_NomClass& Creatures::at(int i) const {
    const Ptr& c = items_.Item(i);
    if (!c) throw Failure("creature entry " + std::to_string(i) + " is empty");
    return *c;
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
