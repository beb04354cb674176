/*
 * Checks the core value types. VARIANT converts between text and numbers with half-to-even
 * rounding, throwing TypeMismatch for text that is not a number and Overflow beyond the target's
 * range. Collection has positions from 1 and unique keys that ignore case and follow their items
 * through removals. StateArray, ImageArray and DnaArray check their bounds.
 */
#include <gtest/gtest.h>

#include "zo/Arrays.h"
#include "zo/Collection.h"
#include "zo/Failure.h"
#include "zo/Variant.h"

TEST(Variant, TextAndNumberConversions) {
    // The spaces are ignored and 12.5 rounds to the even 12, while 13.5 rounds to 14.
    EXPECT_EQ(VARIANT(QStringLiteral(" 12.5 ")).toInt16(), 12);
    EXPECT_EQ(VARIANT(QStringLiteral("13.5")).toInt16(), 14);
    EXPECT_EQ(VARIANT(QStringLiteral("-7")).toInt32(), -7);
    EXPECT_EQ(VARIANT(QStringLiteral("200")).toByte(), 200);
    EXPECT_FLOAT_EQ(VARIANT(QStringLiteral("0.25")).toSingle(), 0.25f);
    EXPECT_THROW(VARIANT(QStringLiteral("abc")).toInt16(), zo::TypeMismatch);
    // Empty text is a mismatch, unlike an empty VARIANT, which reads as 0 below.
    EXPECT_THROW(VARIANT(QStringLiteral("")).toInt16(), zo::TypeMismatch);
    EXPECT_THROW(VARIANT(QStringLiteral("40000")).toInt16(), zo::Overflow);
    EXPECT_THROW(VARIANT(QStringLiteral("256")).toByte(), zo::Overflow);

    EXPECT_EQ(VARIANT(int16_t(-5)).toText(), QStringLiteral("-5"));
    EXPECT_EQ(VARIANT(uint8_t(7)).toText(), QStringLiteral("7"));
    EXPECT_EQ(VARIANT(12.5f).toText(), QStringLiteral("12.5"));
    EXPECT_EQ(VARIANT(3.0f).toText(), QStringLiteral("3"));
    EXPECT_EQ(VARIANT(2.5f).toInt16(), 2);

    VARIANT empty;
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.toInt16(), 0);
    EXPECT_EQ(empty.toText(), QString());
    EXPECT_EQ(empty.toPicture(), nullptr);
    // An int out of the 16-bit range fails already when the VARIANT is made.
    EXPECT_THROW(VARIANT(40000), zo::Overflow);
    EXPECT_THROW(VARIANT(zo::makePicture(QImage(1, 1, QImage::Format_RGB32))).toInt16(),
                 zo::TypeMismatch);
}

TEST(Collection, OneBasedPositionsAndCaseInsensitiveKeys) {
    Collection<int> c;
    c.Add(std::make_shared<int>(10), QStringLiteral("Alfa"));
    c.Add(std::make_shared<int>(20));
    c.Add(std::make_shared<int>(30), QStringLiteral("beta"));
    ASSERT_EQ(c.Count(), 3);
    EXPECT_EQ(*c.Item(1), 10);
    EXPECT_EQ(*c.Item(3), 30);
    EXPECT_EQ(*c.Item(QStringLiteral("ALFA")), 10);
    EXPECT_EQ(c.indexOf(QStringLiteral("BeTa")), 3);
    // Positions run from 1 to Count(); 0 is out of range.
    EXPECT_THROW(c.Item(0), zo::OutOfRange);
    EXPECT_THROW(c.Item(4), zo::OutOfRange);
    EXPECT_THROW(c.Item(QStringLiteral("gamma")), zo::OutOfRange);

    // A taken key, in any case, adds nothing.
    EXPECT_THROW(c.Add(std::make_shared<int>(40), QStringLiteral("alfa")), zo::Failure);
    EXPECT_EQ(c.Count(), 3);

    // Later items move up: 20 takes position 1, beta moves from 3 to 2, and Alfa's key is
    // released.
    c.Remove(1);
    EXPECT_EQ(c.Count(), 2);
    EXPECT_EQ(*c.Item(1), 20);
    EXPECT_EQ(c.indexOf(QStringLiteral("beta")), 2);
    EXPECT_FALSE(c.containsKey(QStringLiteral("alfa")));
    c.Add(std::make_shared<int>(50), QStringLiteral("Alfa"));  // the key is free again
    EXPECT_EQ(c.keyAt(3), QStringLiteral("Alfa"));
    int sum = 0;
    for (const auto& p : c) sum += *p;
    // Every item is visited: 20 + 30 + 50.
    EXPECT_EQ(sum, 100);
}

TEST(Collection, KeysFollowTheirItemsThroughRemovals) {
    // Removals from the front, the middle and the end, keyless items among
    // keyed ones, checked against the order the items are in.
    Collection<int> c;
    for (int i = 1; i <= 40; ++i) {
        // Every seventh item has no key: 7, 14, 21, 28 and 35.
        if (i % 7 == 0)
            c.Add(std::make_shared<int>(i));
        else
            c.Add(std::make_shared<int>(i), QStringLiteral("Nome%1").arg(i));
    }
    // Count() - 2 is read before any removal, as 38. In turn the positions take items 1, 21, 40,
    // 6, 2 and 15, then the key takes 30, leaving 33 items before nome1 makes 34. Item 21 was one
    // of the keyless ones.
    for (int position : {1, 20, c.Count() - 2, 5, 1, 12}) c.Remove(position);
    c.Remove(QStringLiteral("NOME30"));
    c.Add(std::make_shared<int>(99), QStringLiteral("nome1"));  // removed above: free again
    ASSERT_EQ(c.Count(), 34);
    int keyed = 0;
    for (int i = 1; i <= c.Count(); ++i) {
        const QString key = c.keyAt(i);
        if (key.isEmpty()) continue;
        ++keyed;
        // Each remaining key, looked up in upper case, lands on its item's current position.
        EXPECT_EQ(c.indexOf(key.toUpper()), i) << key.toStdString();
        EXPECT_EQ(c.Item(key).get(), c.Item(i).get());
    }
    EXPECT_EQ(keyed, 34 - 4);  // 7, 14, 28 and 35 have none
    for (int gone : {2, 6, 15, 30, 40})
        EXPECT_FALSE(c.containsKey(QStringLiteral("nome%1").arg(gone))) << gone;
    // An empty key is never found: position 0.
    EXPECT_EQ(c.indexOf(QString()), 0);
    // Clearing releases every key.
    c.clear();
    EXPECT_FALSE(c.containsKey(QStringLiteral("nome3")));
    c.Add(std::make_shared<int>(3), QStringLiteral("nome3"));
    EXPECT_EQ(c.indexOf(QStringLiteral("Nome3")), 1);
}

TEST(Arrays, BoundsAreChecked) {
    StateArray s;
    // The slots then run from 0 to 12, each empty, and an empty slot reads as 0.
    s.resetForSave();
    EXPECT_EQ(s[12].toInt16(), 0);
    EXPECT_TRUE(s[0].isEmpty());
    EXPECT_THROW(s[13], zo::OutOfRange);
    EXPECT_THROW(s[-1], zo::OutOfRange);

    // Rows up to upperRow(), here 2, and columns 0 to 2.
    ImageArray img(2);
    img(2, 2) = VARIANT(int16_t(5));
    EXPECT_EQ(img.upperRow(), 2);
    EXPECT_THROW(img(3, 0), zo::OutOfRange);
    EXPECT_THROW(img(1, 3), zo::OutOfRange);

    // Cells 0 to 60, each with fields 0 to 8.
    DnaArray dna(0, 60);
    dna(8, 60) = 7;
    dna(0, 1) = 3;
    EXPECT_EQ(dna.cell(1)[0], 3);  // the fields of a cell are adjacent
    // Nine fields to a cell, so cell 2 starts nine past cell 1's first field.
    EXPECT_EQ(&dna(0, 1) + 9, &dna(0, 2));
    EXPECT_THROW(dna(9, 0), zo::OutOfRange);
    EXPECT_THROW(dna(0, 61), zo::OutOfRange);
    EXPECT_THROW(dna(0, -1), zo::OutOfRange);
    // The cell range may start below 0; an unwritten field reads 0.
    DnaArray tracer(-1, 32000);
    EXPECT_TRUE(tracer.coversCells(-1, 32000));
    EXPECT_EQ(tracer(4, -1), 0);
}
