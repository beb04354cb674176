#pragma once

#include <array>
#include <cstdint>

namespace zo::sense {

// What a sense worked out for each of the four beams (or sides) from one
// spot. A creature's cells call one after another from where it stands, so
// most calls find their beam's answer here. The key holds everything an
// answer depends on (the spot, a grid's serial, a field of view); another
// key forgets every answer.
template <typename Key, typename Value>
class BeamMemo {
  public:
    // The answer for beam 0..3 under this key; work(answer) fills it the
    // first time it is asked for.
    template <typename Work>
    const Value& get(const Key& key, int beam, Work&& work) {
        if (!(key == key_)) {
            key_ = key;
            asked_ = 0;
        }
        const auto bit = static_cast<uint8_t>(1u << beam);
        Value& answer = answers_[static_cast<size_t>(beam)];
        if (!(asked_ & bit)) {
            asked_ |= bit;
            work(answer);
        }
        return answer;
    }
    // What it depends on changed in a way the key does not show.
    void forget() { asked_ = 0; }

  private:
    Key key_{};
    uint8_t asked_ = 0;
    std::array<Value, 4> answers_{};
};

}  // namespace zo::sense
