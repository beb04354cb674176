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

// A kept name is a copy of its own: it is the same name as the one it was
// given, and stays so when that one changes or goes.
TEST(KeepName, HoldsTheTextGivenWhateverBecomesOfItsSource) {
    zo::sense::KeptName kept;
    EXPECT_TRUE(sameName(QString(), kept));
    const QString names[] = {
        QStringLiteral("a1"),
        QString(),
        QStringLiteral("a much longer name than a short string holds in place, by far"),
        QStringLiteral("b2"),
        QStringLiteral(""),
        QString::fromUtf8("n\xc3\xb2m \xf0\x9f\x90\x9f"),
        QStringLiteral("c3"),
    };
    for (const QString& name : names) {
        QString source = name;
        source.detach();
        zo::sense::keepName(kept, source);
        for (const QString& other : names)
            EXPECT_EQ(sameName(other, kept), other == name)
                << other.toStdString() << " kept " << name.toStdString();
        source.fill(u'x');
        source.clear();
        EXPECT_TRUE(sameName(name, kept)) << name.toStdString();
    }
}
