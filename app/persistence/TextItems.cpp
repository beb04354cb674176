#include "TextItems.h"

#include "zo/Failure.h"
#include "zo/Numeric.h"

namespace zo {

void ItemWriter::text(const QString& t) {
    bytes_ += t.toLatin1();
    bytes_ += "\r\n";
}

void ItemWriter::number(qint64 v) {
    if (v >= 0) bytes_ += ' ';
    bytes_ += QByteArray::number(v);
    bytes_ += " \r\n";
}

void ItemWriter::empty() {
    bytes_ += "\r\n";
}

QString ItemReader::next() {
    if (atEnd()) throw Failure("end of file inside a record");
    const qsizetype n = bytes_.size();
    while (pos_ < n && bytes_[pos_] == ' ') ++pos_;
    qsizetype start = pos_;
    qsizetype end;
    auto isEnd = [this](qsizetype i) { return bytes_[i] == '\r' || bytes_[i] == '\n'; };
    if (pos_ < n && bytes_[pos_] == '"') {
        start = ++pos_;
        while (pos_ < n && bytes_[pos_] != '"') ++pos_;
        end = pos_;
        if (pos_ < n) ++pos_;  // the closing quote
        // Whatever follows up to the separator is dropped.
        while (pos_ < n && bytes_[pos_] != ',' && !isEnd(pos_)) ++pos_;
    } else {
        while (pos_ < n && bytes_[pos_] != ',' && !isEnd(pos_)) ++pos_;
        end = pos_;
    }
    if (pos_ < n) {
        if (bytes_[pos_] == '\r' && pos_ + 1 < n && bytes_[pos_ + 1] == '\n') ++pos_;
        ++pos_;
    }
    last_ = QString::fromLatin1(bytes_.constData() + start, end - start);
    return last_;
}

int16_t field16(const QString& item) {
    return toInt16(leadingNumber(item));
}

int32_t colourField(const QString& item) {
    auto v = parseNumber(item);
    if (!v) throw TypeMismatch("not a colour: " + item.toStdString());
    return toInt32(*v);
}

double pictureChoiceField(const QString& item) {
    auto v = parseNumber(item);
    if (!v) throw TypeMismatch("not a picture number: " + item.toStdString());
    return *v;
}

}  // namespace zo
