#pragma once

#include <QString>
#include <algorithm>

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

// Keeps a copy of name in kept, in kept's own block once it has one: taking
// a share of the name's block counts both blocks up and down with locked
// instructions, for every creature of every pass.
inline void keepName(QString& kept, const QString& name) {
    const qsizetype n = name.size();
    if (!kept.isDetached() || kept.capacity() < n) {
        kept = QString(name.constData(), n);
        kept.reserve(std::max<qsizetype>(n, 32));
        return;
    }
    kept.resize(n);
    std::copy(name.constData(), name.constData() + n, kept.data());
}

}  // namespace zo::sense
