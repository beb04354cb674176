#pragma once

#include <stdexcept>
#include <string>

#include "zo/Export.h"

namespace zo {

// A call that fails throws this. The simulation loop catches it per statement;
// nothing else in the program swallows it.
class ZO_SHARED_EXPORT Failure : public std::runtime_error {
  public:
    explicit Failure(const std::string& what) : std::runtime_error(what) {}
};

// A numeric result that does not fit its target type.
class ZO_SHARED_EXPORT Overflow : public Failure {
  public:
    explicit Overflow(const std::string& what) : Failure(what) {}
};

// A value that cannot be read as the requested kind (a text that is no number).
class ZO_SHARED_EXPORT TypeMismatch : public Failure {
  public:
    explicit TypeMismatch(const std::string& what) : Failure(what) {}
};

// An index outside an array's or a collection's bounds.
class ZO_SHARED_EXPORT OutOfRange : public Failure {
  public:
    explicit OutOfRange(const std::string& what) : Failure(what) {}
};

}  // namespace zo
