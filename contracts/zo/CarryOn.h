#pragma once

#include <cstdint>
#include <exception>
#include <string>

#include "zo/Export.h"

namespace zo {

// A failure that was passed over: where it happened and what it said.
struct PassedOver {
    std::string where;
    std::string what;    // empty when the thrown value was no std::exception
    uint64_t count = 0;  // failures passed over so far, this one included
};

// Records a failure that is passed over; never throws.
ZO_SHARED_EXPORT void notePassedOver(const char* where, const std::exception* e) noexcept;
// The last failure passed over (count 0 before the first).
ZO_SHARED_EXPORT PassedOver lastPassedOver();

// Runs one statement that calls into foreign code (a plug-in, a creature's
// network): whatever it throws is recorded and passed over, and the caller
// goes on with the next. True when the statement ran through.
template <typename F>
inline bool carryOn(const char* where, F&& statement) noexcept {
    try {
        statement();
        return true;
    } catch (const std::exception& e) {
        notePassedOver(where, &e);
    } catch (...) {
        notePassedOver(where, nullptr);
    }
    return false;
}

}  // namespace zo
