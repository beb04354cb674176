#pragma once

#include <QString>
#include <memory>

#include "zo/NomClassInterface.h"
#include "zo/Types.h"

namespace zo {

// A creature followed by identity rather than by position or name: a new
// world may reuse both, so the very object is looked for in the population
// at every use.
class CreatureRef {
  public:
    CreatureRef() = default;
    explicit CreatureRef(const std::shared_ptr<_NomClass>& creature);

    bool isSet() const { return set_; }
    // The name it had when it was taken.
    const QString& name() const { return name_; }
    // The creature while it is in this population, null once it left it.
    std::shared_ptr<_NomClass> in(const NomletCollection& population) const;
    // Its 1-based position in this population, 0 once it left it.
    int positionIn(const NomletCollection& population) const;

  private:
    std::weak_ptr<_NomClass> creature_;
    QString name_;
    bool set_ = false;
};

}  // namespace zo
