#pragma once

#include <QString>
#include <string>

// Comparing creatures' names on every call of a sense cell.
namespace zo::sense {

// The same text as QString's operator== finds it (code unit by code unit),
// without a call into the library: names are short, and numbered ones
// differ at their end, so the walk starts there. Two strings that share
// their block, start and length are equal without reading it: a block a
// QString owns is copied before it is changed while another holds it.
inline bool sameText(const char16_t* a, const char16_t* b, size_t n) {
    for (size_t i = n; i-- > 0;)
        if (a[i] != b[i]) return false;
    return true;
}
inline const char16_t* textOf(const QString& s) {
    return reinterpret_cast<const char16_t*>(s.constData());
}

inline bool sameName(const QString& a, const QString& b) {
    const qsizetype n = a.size();
    if (n != b.size()) return false;
    if (a.isSharedWith(b) && a.constData() == b.constData()) return true;
    return sameText(textOf(a), textOf(b), static_cast<size_t>(n));
}

// A name a sense keeps from call to call, as characters of its own: taking
// a share of a creature's name counts its block up and down with locked
// instructions, for every creature of every pass.
using KeptName = std::u16string;

inline bool sameName(const QString& a, const KeptName& b) {
    return static_cast<size_t>(a.size()) == b.size() && sameText(textOf(a), b.data(), b.size());
}

inline void keepName(KeptName& kept, const QString& name) {
    kept.assign(textOf(name), static_cast<size_t>(name.size()));
}

}  // namespace zo::sense
