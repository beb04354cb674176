#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "zo/Export.h"
#include "zo/Types.h"

class _EstensioneSensi;
class _EstensioneSensiRapida;

// The senses of one collection as the network steps call them: each with
// its fast interface, when it has one, and its promises, looked up once for
// a whole pass of steps instead of at every sense cell. It holds the senses
// for as long as it lives, so none can go away under a step.
class ZO_CREATURE_EXPORT SenseRoster {
  public:
    struct Entry {
        _EstensioneSensi* sense = nullptr;
        _EstensioneSensiRapida* fast = nullptr;
        uint32_t promises = 0;
    };

    SenseRoster() = default;
    explicit SenseRoster(const SensiCollection& sensi) { build(sensi); }
    void build(const SensiCollection& sensi);
    // Lets the senses go, keeping the room for the next pass.
    void clear();

    int count() const { return static_cast<int>(entries_.size()); }
    const Entry& operator[](int i) const { return entries_[static_cast<size_t>(i)]; }
    // Whether each sense may be called once per creature with all its cells:
    // every sense is fast, cannot fail, and none shares a part of the world
    // with another that writes it.
    bool grouped() const { return grouped_; }
    // Whether it was built from this collection as it is now.
    bool describes(const SensiCollection& sensi) const;
    // Per sense, 1 when its inactive cells are called as well, 0 when it
    // leaves them alone; one more entry, 1, for a cell of no sense present
    // (its state is the exclusive-or of its inputs).
    const uint8_t* keepsInactive() const { return keeps_.data(); }

  private:
    const SensiCollection* from_ = nullptr;
    std::vector<std::shared_ptr<_EstensioneSensi>> held_;
    std::vector<Entry> entries_;
    std::vector<uint8_t> keeps_ = {1};
    bool grouped_ = false;
};
