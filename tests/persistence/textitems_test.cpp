/*
 * Covers the text layer beneath world and DNA files. ItemWriter emits items ended by CR LF, with
 * numbers padded by spaces. ItemReader splits bytes into items at commas and line ends, honouring
 * quotes and tracking line numbers. The field16, colourField and pictureChoiceField helpers turn
 * item text into numbers, each with its own strictness. DnaFile::exportTo and importFrom write a
 * creature's genome one value per line and read it back; the import tests require that a rejected
 * file leaves the genome unchanged. Helpers in the anonymous namespace build creatures of a given
 * cell count and copy out their genomes.
 */
#include "app/persistence/TextItems.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTemporaryDir>

#include "app/persistence/DnaFile.h"
#include "app/persistence/FileReading.h"
#include "creature/NomClass.h"
#include "zo/Failure.h"

using zo::ItemReader;
using zo::ItemWriter;

// Non-negative numbers get a leading space, negatives do not, and every number gets a trailing
// space. Texts are written raw, and £ becomes the single Latin-1 byte A3. empty() writes only the
// line end.
TEST(TextItems, WriterForms) {
    ItemWriter w;
    w.number(31000);
    w.number(-5);
    w.number(0);
    w.text(QStringLiteral("£"));
    w.text(QStringLiteral(" "));
    w.empty();
    EXPECT_EQ(w.bytes(), QByteArray(" 31000 \r\n-5 \r\n 0 \r\n\xA3\r\n \r\n\r\n"));
}

TEST(TextItems, ReadingRule) {
    // The input exercises each rule in turn. A commas splits items, and a blank line reads as
    // empty. A quoted item keeps its comma, while text after the closing quote is dropped up to
    // the next comma. A bare CR or bare LF ends an item, and the final item needs no line end.
    ItemReader r(QByteArray("TT/\r\n   \r\nuno, due\r\n\"a, b\" dropped,next\rlf\nlast"));
    QStringList items;
    while (!r.atEnd()) items << r.next();
    EXPECT_EQ(items, (QStringList{"TT/", "", "uno", "due", "a, b", "next", "lf", "last"}));
    // Reading past the last item throws zo::Failure, not an empty string.
    EXPECT_THROW(r.next(), zo::Failure);

    ItemReader pound(QByteArray("\xA3\r\n"));
    EXPECT_EQ(pound.next(), QStringLiteral("£"));
    EXPECT_TRUE(pound.atEnd());

    // An unclosed quote runs to the end of the input and keeps the CR LF inside the item.
    ItemReader quote(QByteArray("\"never closed, at all\r\n"));
    EXPECT_EQ(quote.next(), QStringLiteral("never closed, at all\r\n"));
}

TEST(TextItems, FieldConversions) {
    // field16 skips spaces and reads the leading integer, so "12.5abc" gives 12 and "abc" gives 0.
    // Only a value outside int16, such as 40000, throws Overflow. colourField rejects trailing
    // letters, and pictureChoiceField rejects an empty item.
    EXPECT_EQ(zo::field16(QStringLiteral(" 31000 ")), 31000);
    EXPECT_EQ(zo::field16(QStringLiteral("12.5abc")), 12);
    EXPECT_EQ(zo::field16(QStringLiteral("abc")), 0);
    EXPECT_THROW(zo::field16(QStringLiteral("40000")), zo::Overflow);
    EXPECT_EQ(zo::colourField(QStringLiteral(" 16777215 ")), 16777215);
    EXPECT_THROW(zo::colourField(QStringLiteral("12x")), zo::Failure);
    EXPECT_EQ(zo::pictureChoiceField(QStringLiteral(" 4 ")), 4.0);
    EXPECT_THROW(zo::pictureChoiceField(QStringLiteral("")), zo::Failure);
}

// nextField16 parses straight from the bytes. Fed the same bytes, a plain reader plus field16
// gives the expected value for each tricky item: signs, fractions, quotes, inner spaces and values
// beyond int16.
TEST(TextItems, FastNumbersReadAsTheFieldConversionDoes) {
    const QStringList items = {"12",        "-5",   "+7",    "12.5",   "2.5",        "3.5",
                               "abc",       "",     "7 x",   "12abc",  "-32768",     "32767",
                               "-0",        "0009", "32768", "-40000", "1234567890", "\"-3\"",
                               "\"2.5\" x", " 12 ", "12 34", "- 3",    "-",          " 9 x"};
    QByteArray file;
    // Both readers are built from the same bytes, so their items line up one for one.
    for (const QString& item : items) file += item.toLatin1() + "\r\n";
    ItemReader fast(file), plain(file);
    for (const QString& item : items) {
        const QString text = plain.next();
        SCOPED_TRACE(item.toStdString());
        try {
            const int16_t expected = zo::field16(text);
            EXPECT_EQ(fast.nextField16(), expected);
        } catch (const zo::Overflow&) {
            EXPECT_THROW(fast.nextField16(), zo::Overflow);
        }
        // last() must hold the raw item text even after a fast parse, since error messages quote
        // it.
        EXPECT_EQ(fast.last(), text);
    }
    // An exhausted fast reader throws EndOfItems.
    EXPECT_THROW(fast.nextField16(), zo::EndOfItems);
}

TEST(TextItems, StoredSettingsKeepTheirForm) {
    ItemWriter w;
    w.value(VARIANT(int16_t(-7)));
    w.value(VARIANT(uint8_t(200)));
    w.value(VARIANT(1.5f));
    w.value(VARIANT(QStringLiteral("Talbrino Cibo 1.0")));
    w.value(VARIANT());
    w.value(VARIANT(zo::makePicture(QImage(2, 2, QImage::Format_RGB32))));
    EXPECT_EQ(w.bytes(), QByteArray("-7 \r\n 200 \r\n 1.5 \r\nTalbrino Cibo 1.0\r\n\r\n\r\n"));

    ItemReader r(QByteArray("uno\r\ndue\rtre\n\r\n\"cinque,\r\nsei\""));
    const int expectedLines[] = {1, 2, 3, 4, 5};
    for (int line : expectedLines) {
        r.next();
        EXPECT_EQ(r.lastLine(), line);
    }
}

namespace {
// Sets the cell count before CreaNuovo, with no senses, so the new genome is sized for it.
std::shared_ptr<NomClass> creature(int ncelle) {
    auto c = std::make_shared<NomClass>();
    c->setNcelle(static_cast<int16_t>(ncelle));
    SensiCollection none;
    c->CreaNuovo(none);
    return c;
}
// Columns 0 to 2000 give room for every cell count used here; TakeDna copies the creature's genes
// in.
DnaArray genome(NomClass& c) {
    DnaArray d(0, 2000);
    c.TakeDna(d);
    return d;
}
QByteArray readAll(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}
}  // namespace

// A genome round trip between two creatures of the same size, then into larger and smaller ones.
TEST(DnaFile, ExportAndImport) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.dna"));
    // Old contents are placed first so the export must replace them.
    writeAll(path, "old contents\r\n");
    auto a = creature(60);
    SensiCollection none;
    NomletCollection nomlet;
    OggettiCollection oggetti;
    a->Esegui(none, nomlet, oggetti);  // states are not carried over
    ASSERT_TRUE(zo::DnaFile::exportTo(path, *a));
    // A 60-cell creature has cells 0 to 60. That is 61 rows of 9 values, 61 × 9 = 549 lines.
    EXPECT_EQ(readAll(path).count("\r\n"), 549);

    auto b = creature(60);
    ASSERT_TRUE(zo::DnaFile::importFrom(path, *b));
    DnaArray ga = genome(*a), gb = genome(*b);
    // Rows 0 to 7 must match; row 8 is the cell state, which is not carried over and reads back as
    // 0.
    for (int m = 0; m <= 60; ++m) {
        for (int l = 0; l < 8; ++l) ASSERT_EQ(ga(l, m), gb(l, m));
        EXPECT_EQ(gb(8, m), 0);
    }

    // Fewer rows than the creature needs: the rest are zeros; more: ignored.
    auto big = creature(70);
    ASSERT_TRUE(zo::DnaFile::importFrom(path, *big));
    DnaArray gbig = genome(*big);
    EXPECT_EQ(gbig(1, 60), ga(1, 60));
    for (int l = 0; l < 9; ++l) EXPECT_EQ(gbig(l, 61), 0);
    EXPECT_EQ(big->Ncelle(), 70);
    // A 10-cell creature takes only cells 0 to 10 and ignores the rest of the file.
    auto small = creature(10);
    ASSERT_TRUE(zo::DnaFile::importFrom(path, *small));
    EXPECT_EQ(genome(*small)(6, 10), ga(6, 10));
}

TEST(DnaFile, BadFilesLeaveTheCreatureAlone) {
    QTemporaryDir dir;
    auto c = creature(5);
    DnaArray before = genome(*c);
    QByteArray tenRows;
    for (int i = 0; i < 10; ++i) tenRows += " 1 \r\n";
    // Each bad input must be rejected whole. Ten lines are one complete row of nine plus a single
    // value of the second. Nine copies of 40000 overflow int16. Blank files hold no row, and a 20
    // MB unclosed quote follows one value.
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"inside a row", tenRows},  // 10 lines: the second row is cut
        {"out of range", QByteArray(" 40000 \r\n").repeated(9)},
        {"empty", QByteArray()},
        {"only spaces and line ends", " \r\n \r\n"},
        {"an unclosed quote of 20 MB", " 1 \r\n\"" + QByteArray(20 << 20, 'x')},
    };
    for (const auto& k : cases) {
        const QString path = dir.filePath(QString::fromUtf8(k.name));
        writeAll(path, k.bytes);
        QString problem;
        EXPECT_FALSE(zo::DnaFile::importFrom(path, *c, &problem)) << k.name;
        // The problem text has a fixed start and end and stays under 300 characters, even when the
        // offending item is 20 MB.
        EXPECT_TRUE(problem.startsWith(QStringLiteral("Il DNA non è stato importato: "))) << k.name;
        EXPECT_TRUE(problem.endsWith(QStringLiteral("La creatura conserva il suo DNA."))) << k.name;
        EXPECT_LT(problem.size(), 300) << k.name;
        DnaArray after = genome(*c);
        for (int m = 0; m <= 5; ++m)
            for (int l = 0; l < 8; ++l) ASSERT_EQ(before(l, m), after(l, m)) << k.name;
    }
    EXPECT_FALSE(zo::DnaFile::importFrom(dir.filePath(QStringLiteral("missing")), *c));
    // Neither a device nor a pipe is read (the pipe would wait for a writer).
    const QString fifo = dir.filePath(QStringLiteral("tubo"));
    // mkfifo makes a named pipe; opening it for reading would block until something writes to it.
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    for (const QString& special : {QStringLiteral("/dev/zero"), fifo}) {
        QString problem;
        EXPECT_FALSE(zo::DnaFile::importFrom(special, *c, &problem));
        // Both special paths are refused with the same notAFileText message the file-reading layer
        // gives.
        EXPECT_EQ(problem, zo::FileReading::notAFileText(special));
    }
    DnaArray kept = genome(*c);
    for (int m = 0; m <= 5; ++m)
        for (int l = 0; l < 8; ++l) ASSERT_EQ(before(l, m), kept(l, m));

    // Text that is no number reads as 0, halves go to the even neighbour.
    const QString odd = dir.filePath(QStringLiteral("odd"));
    // Nine values make one row. "x" reads 0, "2.5" rounds to 2 and "3.5" to 4. The creature has
    // cells 0 to 5, so cell 1 onward becomes zero.
    writeAll(odd, "x\r\n2.5\r\n3.5\r\n1\r\n1\r\n1\r\n1\r\n7\r\n9\r\n");
    ASSERT_TRUE(zo::DnaFile::importFrom(odd, *c));
    auto row = genome(*c);
    EXPECT_EQ(row(0, 0), 0);
    EXPECT_EQ(row(1, 0), 2);
    EXPECT_EQ(row(2, 0), 4);
    EXPECT_EQ(row(7, 0), 7);
    EXPECT_EQ(row(0, 1), 0);

    // Thousands of rows: only 2001 are read, nothing overruns.
    const QString huge = dir.filePath(QStringLiteral("huge"));
    // 9 × 2500 lines form 2500 full rows; the import still succeeds.
    writeAll(huge, QByteArray(" 8 \r\n").repeated(9 * 2500));
    EXPECT_TRUE(zo::DnaFile::importFrom(huge, *c));
    // Export into a missing directory returns false.
    EXPECT_FALSE(zo::DnaFile::exportTo(dir.filePath(QStringLiteral("no/such/dir/x.dna")), *c));
}
