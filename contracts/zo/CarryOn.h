#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "zo/Export.h"

namespace zo {

// A failure that was passed over: where it happened and what it said.
struct PassedOver {
    std::string where;
    std::string what;    // empty when the thrown value was no std::exception
    uint64_t count = 0;  // failures passed over so far, this one included
};

// The failures passed over in one place, by one plug-in when one was named.
struct PassedOverCount {
    std::string where;
    std::string plugin;  // empty when the failing code was no plug-in's
    std::string what;    // the last one's message
    uint64_t count = 0;
};

// Records a failure that is passed over; never throws.
ZO_SHARED_EXPORT void notePassedOver(const char* where, const std::exception* e) noexcept;
// The same, naming the plug-in whose code failed.
ZO_SHARED_EXPORT void notePassedOver(const char* where, const std::string& plugin,
                                     const std::exception* e) noexcept;
// The last failure passed over (count 0 before the first).
ZO_SHARED_EXPORT PassedOver lastPassedOver();
// Every failure passed over since the start or the last forget, counted by
// place and plug-in, in the order they first happened.
ZO_SHARED_EXPORT std::vector<PassedOverCount> passedOverCounts();
// How many of those there are; cheap enough to ask a few times a second.
ZO_SHARED_EXPORT uint64_t passedOverSinceForget();
// The user has seen them: the counts start again (lastPassedOver keeps going).
ZO_SHARED_EXPORT void forgetPassedOver();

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

// A plug-in's name, or an empty one when asking for it fails too.
template <typename N>
inline std::string nameOf(N&& plugin) noexcept {
    try {
        return std::string(plugin());
    } catch (...) {
        return {};
    }
}

// The same for a plug-in's code: `plugin()` gives its name as std::string,
// asked only when the statement failed, so the common path costs nothing.
template <typename F, typename N>
inline bool carryOn(const char* where, F&& statement, N&& plugin) noexcept {
    try {
        statement();
        return true;
    } catch (const std::exception& e) {
        notePassedOver(where, nameOf(std::forward<N>(plugin)), &e);
    } catch (...) {
        notePassedOver(where, nameOf(std::forward<N>(plugin)), nullptr);
    }
    return false;
}

}  // namespace zo
