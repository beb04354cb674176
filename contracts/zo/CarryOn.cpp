#include "zo/CarryOn.h"

#include <mutex>

namespace zo {

namespace {
std::mutex& guard() {
    static std::mutex m;
    return m;
}
PassedOver& last() {
    static PassedOver p;
    return p;
}
}  // namespace

void notePassedOver(const char* where, const std::exception* e) noexcept {
    try {
        std::lock_guard<std::mutex> lock(guard());
        PassedOver& p = last();
        p.where = where ? where : "";
        p.what = e ? e->what() : "";
        ++p.count;
    } catch (...) {
        // Recording must not turn a passed-over failure into a new one.
    }
}

PassedOver lastPassedOver() {
    std::lock_guard<std::mutex> lock(guard());
    return last();
}

}  // namespace zo
