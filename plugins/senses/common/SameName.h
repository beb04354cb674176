#pragma once

#include <QString>

// Comparing creatures' names on every call of a sense cell.
namespace zo::sense {

// The same text as QString's operator== finds it (code unit by code unit),
// without a call into the library: names are short, and numbered ones
// differ at their end, so the walk starts there. Two strings that share
// their block, start and length are equal without reading it: a block a
// QString owns is copied before it is changed while another holds it.
inline bool sameName(const QString& a, const QString& b) {
    const qsizetype n = a.size();
    if (n != b.size()) return false;
    if (a.isSharedWith(b) && a.constData() == b.constData()) return true;
    const QChar* pa = a.constData();
    const QChar* pb = b.constData();
    for (qsizetype i = n; i-- > 0;)
        if (pa[i] != pb[i]) return false;
    return true;
}

}  // namespace zo::sense
