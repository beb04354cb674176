/*
 * Keeps one process-wide ledger of failures that were passed over, guarded by a mutex.
 * notePassedOver updates the last failure and a tally per place and plug-in, and the readers copy
 * the data out under the same lock.
 */
#include "zo/CarryOn.h"

#include <mutex>

namespace zo {

namespace {
struct Ledger {
    std::mutex guard;
    PassedOver last;
    std::vector<PassedOverCount> counts;
    uint64_t sinceForget = 0;
};
// A function-local static is built on first use, and the language makes that construction
// thread-safe.
Ledger& ledger() {
    static Ledger l;
    return l;
}
}  // namespace

void notePassedOver(const char* where, const std::exception* e) noexcept {
    notePassedOver(where, std::string(), e);
}

void notePassedOver(const char* where, const std::string& plugin,
                    const std::exception* e) noexcept {
    try {
        Ledger& l = ledger();
        std::lock_guard<std::mutex> lock(l.guard);
        // A null where or e becomes an empty string.
        l.last.where = where ? where : "";
        l.last.what = e ? e->what() : "";
        ++l.last.count;
        ++l.sinceForget;
        // A linear search matches on both place and plug-in, so one place with two plug-ins is
        // tallied twice; the stored message becomes the latest one.
        for (PassedOverCount& c : l.counts) {
            if (c.where == l.last.where && c.plugin == plugin) {
                c.what = l.last.what;
                ++c.count;
                return;
            }
        }
        l.counts.push_back({l.last.where, plugin, l.last.what, 1});
    } catch (...) {
        // Recording must not turn a passed-over failure into a new one.
    }
}

PassedOver lastPassedOver() {
    Ledger& l = ledger();
    std::lock_guard<std::mutex> lock(l.guard);
    return l.last;
}

std::vector<PassedOverCount> passedOverCounts() {
    Ledger& l = ledger();
    std::lock_guard<std::mutex> lock(l.guard);
    return l.counts;
}

uint64_t passedOverSinceForget() {
    Ledger& l = ledger();
    std::lock_guard<std::mutex> lock(l.guard);
    return l.sinceForget;
}

// Clears the tally and its total, but last and its count go on.
void forgetPassedOver() {
    Ledger& l = ledger();
    std::lock_guard<std::mutex> lock(l.guard);
    l.counts.clear();
    l.sinceForget = 0;
}

}  // namespace zo
