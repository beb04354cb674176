#pragma once

#include "creature/NomClass.h"
#include "zo/Failure.h"

// A creature that records its mutations instead of making them, so that a
// test scripts fewer draws; it can be made to fail them.
struct MutationSpy : NomClass {
    int mutations = 0;
    int16_t mutaValueSeen = -1;
    const SensiCollection* sensiSeen = nullptr;
    bool failMutation = false;
    void Mutazioni(SensiCollection& s) override {
        ++mutations;
        mutaValueSeen = MutaValue();
        sensiSeen = &s;
        if (failMutation) throw zo::Failure("mutation failed");
    }
};
