#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "zo/Failure.h"

class VARIANT;

// The item forms of the program's text files: one item per line, CR LF line
// ends, 8-bit Latin-1 text (so the object tag "£" is the byte 0xA3).
namespace zo {

// The end of the file came where an item was still expected.
class EndOfItems : public Failure {
  public:
    EndOfItems() : Failure("end of file inside a record") {}
};

class ItemWriter {
  public:
    // The text itself; between double quotes when it holds a comma or a line
    // break or begins with a double quote, and then with each double quote
    // inside written as two single quotes.
    void text(const QString& t);
    // A space before a value of 0 or more, a minus sign before a negative
    // one, and one space after: " 31000 ", "-5 ".
    void number(qint64 v);
    // The same form for a real value ("1.5" as " 1.5 ").
    void real(double v);
    // An empty line.
    void empty();
    // A stored setting: numbers as number items, texts as text items;
    // anything else (nothing, a picture, an array) as an empty item, so the
    // record keeps its length.
    void value(const ::VARIANT& v);

    void reserve(qsizetype bytes) { bytes_.reserve(bytes); }
    const QByteArray& bytes() const { return bytes_; }

  private:
    QByteArray bytes_;
};

// Reads items one at a time: spaces are skipped; an item that begins with a
// double quote runs to the next double quote; any other runs up to the next
// comma or line end (CR LF, CR or LF), and the separator is consumed with it.
class ItemReader {
  public:
    explicit ItemReader(QByteArray bytes) : bytes_(std::move(bytes)) {}

    // The end of the file is reached before the next item.
    bool atEnd() const { return pos_ >= bytes_.size(); }
    // The next item; throws EndOfItems at the end of the file.
    QString next();
    // The next item as a 16-bit field (see field16), without building its text.
    int16_t nextField16();
    // The next item, dropped.
    void skip();
    // The last item read (for messages).
    QString last() const;
    // 1-based line on which the last item read begins.
    int lastLine() const;
    // Where the last item read lies; handing it back to restoreLast makes it
    // the last item again, so a failure found later can name it.
    struct Mark {
        qsizetype start = 0;
        qsizetype end = 0;
    };
    Mark mark() const { return {lastStart_, lastEnd_}; }
    void restoreLast(Mark m) { lastStart_ = m.start, lastEnd_ = m.end; }
    // The item and the line of a mark, for a failure found after reading on.
    QString itemAt(Mark m) const;
    int lineAt(Mark m) const;
    // Where reading stands; resume goes back there.
    struct Place {
        qsizetype pos = 0;
        Mark last;
    };
    Place place() const { return {pos_, mark()}; }
    void resume(const Place& p) {
        pos_ = p.pos;
        restoreLast(p.last);
    }

  private:
    void scan();

    QByteArray bytes_;
    qsizetype pos_ = 0;
    qsizetype lastStart_ = 0;
    qsizetype lastEnd_ = 0;
};

// An item as a message quotes it: a long one is cut to its first characters
// and its length, so a message box stays small.
QString elided(const QString& item, qsizetype keep = 40);

// Field conversions of the file readers; each fails (throws zo::Failure) as
// the readers expect.
int16_t field16(const QString& item);            // leading number, round half even, 16-bit
int32_t colourField(const QString& item);        // the whole item as a 32-bit integer
double pictureChoiceField(const QString& item);  // the whole item as a real

}  // namespace zo
