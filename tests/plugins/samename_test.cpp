#include "plugins/senses/common/SameName.h"

#include <gtest/gtest.h>

using zo::sense::sameName;

// Against QString's own equality, over the strings a creature's name can be:
// owned copies, shared copies and literals.
TEST(SameName, AgreesWithStringEquality) {
    const QString heap = QString::number(123456);
    const QString shared = heap;  // the same block
    QString sub = QStringLiteral("x123456");
    sub.remove(0, 1);  // the same text, starting inside a block of its own
    const QString cases[] = {
        QString(),
        QStringLiteral(""),
        heap,
        shared,
        sub,
        QStringLiteral("123456"),
        QStringLiteral("123457"),
        QStringLiteral("023456"),
        QStringLiteral("12345"),
        QStringLiteral("1234567"),
        QStringLiteral("Nom"),
        QStringLiteral("nom"),
        QStringLiteral("n\u00f2m"),
        QStringLiteral("n\u00f3m"),
        QString::fromUtf8("\xf0\x9f\x90\x9f"),
        QString::fromUtf8("\xf0\x9f\x90\xa0"),
    };
    for (const QString& a : cases)
        for (const QString& b : cases)
            EXPECT_EQ(sameName(a, b), a == b) << a.toStdString() << " " << b.toStdString();
}
