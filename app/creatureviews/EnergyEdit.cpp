#include "EnergyEdit.h"

#include "zo/Numeric.h"

namespace zo {

// Reads the number at the start of the text; beyond +-31000 the bound is used and also returned as
// the text to show, otherwise the value is converted to 16 bits.
EnergyEdit EnergyEdit::of(const QString& text) {
    const double v = leadingNumberWithExponent(text);
    EnergyEdit e;
    if (v < -kLimit) {
        e.replacement = QString::number(-kLimit);
        e.energia = -kLimit;
    } else if (v > kLimit) {
        e.replacement = QString::number(kLimit);
        e.energia = kLimit;
    } else {
        e.energia = toInt16(v);
    }
    return e;
}

}  // namespace zo
