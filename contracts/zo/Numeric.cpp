#include "zo/Numeric.h"

#include <cmath>
#include <limits>

#include "zo/Failure.h"

namespace zo {

void overflowTo(const char* what) {
    throw Overflow(std::string("overflow converting to ") + what);
}

namespace {
bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// Scans sign, digits, point, digits from i; returns the end of the prefix.
qsizetype scanNumber(const QString& t, qsizetype i, bool* anyDigit) {
    *anyDigit = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ++i;
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) ++i, *anyDigit = true;
    if (i < t.size() && t[i] == u'.') {
        ++i;
        while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) ++i, *anyDigit = true;
    }
    return i;
}
}  // namespace

double leadingNumber(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    bool any = false;
    qsizetype end = scanNumber(text, i, &any);
    if (!any) return 0.0;
    QString prefix = text.mid(i, end - i);
    if (prefix.endsWith(u'.')) prefix.chop(1);
    // A valid prefix fails only by overflow (infinity, which no checked
    // conversion accepts) or underflow (0): both are the value read.
    return prefix.toDouble();
}

double leadingNumberWithExponent(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    bool any = false;
    qsizetype end = scanNumber(text, i, &any);
    if (!any) return 0.0;
    // The exponent counts only with at least one digit after it.
    if (end < text.size() && (text[end] == u'E' || text[end] == u'e')) {
        qsizetype j = end + 1;
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-')) ++j;
        const qsizetype digits = j;
        while (j < text.size() && text[j].isDigit() && text[j].unicode() < 128) ++j;
        if (j > digits) end = j;
    }
    QString prefix = text.mid(i, end - i);
    if (prefix.endsWith(u'.')) prefix.chop(1);
    // A valid prefix fails only by overflow (infinity) or underflow (0): both
    // are the value read.
    return prefix.toDouble();
}

std::optional<double> parseNumber(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool any = false;
    qsizetype end = scanNumber(t, 0, &any);
    // An exponent is accepted as the decimal readers of such programs do.
    if (any && end < t.size() && (t[end] == u'E' || t[end] == u'e')) {
        qsizetype j = end + 1;
        if (j < t.size() && (t[j] == u'+' || t[j] == u'-')) ++j;
        qsizetype digits = j;
        while (j < t.size() && t[j].isDigit() && t[j].unicode() < 128) ++j;
        if (j > digits) end = j;
    }
    if (!any || end != t.size()) return std::nullopt;
    bool ok = false;
    double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

QString numberText(double v) {
    if (v == std::floor(v) && std::fabs(v) < 1e15) return QString::number(static_cast<qint64>(v));
    return QString::number(v, 'g', 7);
}

}  // namespace zo
