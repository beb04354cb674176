#include "CreatureRef.h"

namespace zo {

CreatureRef::CreatureRef(const std::shared_ptr<_NomClass>& creature)
    : creature_(creature), name_(creature ? creature->name() : QString()), set_(bool(creature)) {}

std::shared_ptr<_NomClass> CreatureRef::in(const NomletCollection& population) const {
    // Emptying a world leaves its creatures alive in other holders, so being
    // alive is not enough: it must still be one of this population.
    std::shared_ptr<_NomClass> c = creature_.lock();
    if (!c || population.indexOf(c.get()) == 0) return nullptr;
    return c;
}

int CreatureRef::positionIn(const NomletCollection& population) const {
    const std::shared_ptr<_NomClass> c = creature_.lock();
    return c ? population.indexOf(c.get()) : 0;
}

}  // namespace zo
