#pragma once

#include <cstdint>

// How senses read a cell's 16-bit parameter word.
namespace zo::sense {

// The high byte as 0..255, offset so that -32768 gives 0 and 32767 gives 255:
// floor(sw / 256) + 128, which the arithmetic shift gives without rounding.
inline int highByte(int16_t sw) {
    return (sw >> 8) + 128;
}

// The four quarters of the high byte in the order the beam-like senses use.
enum class Beam { Down = 0, Up = 1, Right = 2, Left = 3 };
inline Beam beamOf(int16_t sw) {
    return static_cast<Beam>(highByte(sw) / 64);
}

}  // namespace zo::sense
