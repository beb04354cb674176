/*
 * Writes values as the program's text-file items, one per line ending in CR LF, and reads them
 * back. ItemWriter appends each item to one growing byte array, which the caller takes through
 * bytes() when done. ItemReader keeps a read position and the bounds of the last item. next, skip
 * and nextField16 each move past one item and its separator. last, lastLine and mark then refer to
 * that item until the next read.
 */
#include "TextItems.h"

#include <charconv>

#include "zo/Numeric.h"
#include "zo/Variant.h"

namespace zo {

void ItemWriter::text(const QString& t) {
    // A text the reading rule would cut, or take for a quoted item, is
    // written between quotes; others stay as they were, so files without such
    // texts keep their bytes.
    qsizetype first = 0;
    while (first < t.size() && t[first] == u' ') ++first;
    const bool quoted = (first < t.size() && t[first] == u'"') || t.contains(u',') ||
                        t.contains(u'\r') || t.contains(u'\n');
    if (!quoted) {
        bytes_ += t.toLatin1();
    } else {
        // The rule has no escape for a quote inside a quoted item.
        QString inner = t;
        inner.replace(u'"', QStringLiteral("''"));
        bytes_ += '"';
        bytes_ += inner.toLatin1();
        bytes_ += '"';
    }
    bytes_ += "\r\n";
}

void ItemWriter::number(qint64 v) {
    // 24 bytes fit the longest case of 20 characters (a space or minus sign and 19 digits) plus
    // space, CR and LF; the end given to to_chars keeps those last three bytes free.
    char buf[24];
    char* p = buf;
    if (v >= 0) *p++ = ' ';
    p = std::to_chars(p, buf + sizeof buf - 3, v).ptr;
    *p++ = ' ';
    *p++ = '\r';
    *p++ = '\n';
    bytes_.append(buf, p - buf);
}

void ItemWriter::real(double v) {
    if (v >= 0) bytes_ += ' ';
    bytes_ += numberText(v).toLatin1();
    bytes_ += " \r\n";
}

void ItemWriter::empty() {
    bytes_ += "\r\n";
}

void ItemWriter::value(const ::VARIANT& v) {
    switch (v.kind()) {
        case ::VARIANT::Kind::Int16:
            number(static_cast<qint64>(v.toInt16()));
            break;
        case ::VARIANT::Kind::Byte:
            number(static_cast<qint64>(v.toByte()));
            break;
        case ::VARIANT::Kind::Single:
            real(static_cast<double>(v.toSingle()));
            break;
        case ::VARIANT::Kind::Text:
            text(v.toText());
            break;
        default:
            empty();
            break;
    }
}

void ItemReader::scan() {
    if (atEnd()) throw EndOfItems();
    const char* b = bytes_.constData();
    const qsizetype n = bytes_.size();
    qsizetype i = pos_;
    while (i < n && b[i] == ' ') ++i;
    auto separator = [b](qsizetype k) { return b[k] == ',' || b[k] == '\r' || b[k] == '\n'; };
    // A quoted item's text starts after the opening quote; with no closing quote it runs to the
    // end of the file.
    if (i < n && b[i] == '"') {
        lastStart_ = ++i;
        while (i < n && b[i] != '"') ++i;
        lastEnd_ = i;
        if (i < n) ++i;  // the closing quote
        // Whatever follows up to the separator is dropped.
        while (i < n && !separator(i)) ++i;
    } else {
        lastStart_ = i;
        while (i < n && !separator(i)) ++i;
        lastEnd_ = i;
    }
    if (i < n) {
        // CR LF is consumed as one separator, while a lone CR, LF or comma is consumed alone, so
        // "1,2\r\n" reads as 1, then 2, with the position left at the next line.
        if (b[i] == '\r' && i + 1 < n && b[i + 1] == '\n') ++i;
        ++i;
    }
    pos_ = i;
}

QString ItemReader::next() {
    scan();
    return last();
}

void ItemReader::skip() {
    scan();
}

int16_t ItemReader::nextField16() {
    // Most items are plain integers alone on their line: read one in a single
    // pass; anything else takes the general way.
    const char* const b = bytes_.constData();
    const char* const end = b + bytes_.size();
    const char* p = b + pos_;
    while (p < end && *p == ' ') ++p;
    const char* const start = p;
    bool negative = false;
    // At most nine digits are taken so v cannot overflow int32; a tenth digit is not a separator,
    // so such an item goes the general way through scan and field16.
    if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
    int32_t v = 0;
    int digits = 0;
    while (p < end && static_cast<unsigned char>(*p - '0') < 10 && digits < 9)
        v = v * 10 + (*p++ - '0'), ++digits;
    while (p < end && *p == ' ') ++p;
    if (digits > 0 && (p == end || *p == ',' || *p == '\r' || *p == '\n')) {
        // These bounds include the sign and any trailing spaces, as scan's bounds would, so last()
        // gives the same text on either path.
        lastStart_ = start - b;
        lastEnd_ = p - b;
        if (p < end) {
            if (*p == '\r' && p + 1 < end && p[1] == '\n') ++p;
            ++p;
        }
        pos_ = p - b;
        if (negative) v = -v;
        // The range test comes after the sign is applied: "-32768" passes and "32768" throws.
        if (v < -32768 || v > 32767) throw Overflow("overflow converting to a 16-bit integer");
        return static_cast<int16_t>(v);
    }
    scan();
    return field16(last());
}

QString ItemReader::last() const {
    return itemAt(mark());
}

int ItemReader::lastLine() const {
    return lineAt(mark());
}

QString ItemReader::itemAt(Mark m) const {
    return QString::fromLatin1(bytes_.constData() + m.start, m.end - m.start);
}

int ItemReader::lineAt(Mark m) const {
    int line = 1;
    const char* b = bytes_.constData();
    for (qsizetype i = 0; i < m.start && i < bytes_.size(); ++i) {
        // An LF ends a line, and so does a CR not followed by LF; a CR LF pair counts once, at its
        // LF.
        if (b[i] == '\n' || (b[i] == '\r' && (i + 1 >= bytes_.size() || b[i + 1] != '\n'))) ++line;
    }
    return line;
}

QString elided(const QString& item, qsizetype keep) {
    // With keep 40, an item of 60 characters is returned whole, while one of 61 becomes its first
    // 40 characters, the ellipsis and the count 61.
    if (item.size() <= keep + 20) return item;
    return item.left(keep) + QStringLiteral("\u2026 (%1 caratteri)").arg(item.size());
}

int16_t field16(const QString& item) {
    return toInt16(leadingNumber(item));
}

int32_t colourField(const QString& item) {
    auto v = parseNumber(item);
    // An item holding no number fails here rather than reading as zero.
    if (!v) throw TypeMismatch("not a colour: " + item.toStdString());
    return toInt32(*v);
}

double pictureChoiceField(const QString& item) {
    auto v = parseNumber(item);
    if (!v) throw TypeMismatch("not a picture number: " + item.toStdString());
    return *v;
}

}  // namespace zo
