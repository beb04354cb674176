#pragma once

#include <vector>

#include "zo/Random.h"

// The shared generator's next draws, scripted. A sentinel queued after the
// script tells whether the code under test took exactly the draws scripted:
// one draw too few leaves a scripted value in front of it, one too many
// takes it. The queue is emptied on the way out either way.
class ScriptedDraws {
  public:
    static constexpr double kSentinel = 0.123456789;

    explicit ScriptedDraws(const std::vector<double>& draws) {
        auto& r = zo::Random::instance();
        r.clearQueuedDraws();
        for (double d : draws) r.queueDraws({d});
        r.queueDraws({kSentinel});
    }
    ~ScriptedDraws() { zo::Random::instance().clearQueuedDraws(); }
    ScriptedDraws(const ScriptedDraws&) = delete;
    ScriptedDraws& operator=(const ScriptedDraws&) = delete;

    // True when every scripted draw was taken and no other: call once,
    // after the code under test.
    bool allTakenExactly() {
        const bool exact = zo::draw() == kSentinel;
        zo::Random::instance().clearQueuedDraws();
        return exact;
    }
};
