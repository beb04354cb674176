/*
 * Checks the one-line default background file: reading it back as a value or none, writing it,
 * converting between colour and value both ways, and the colour squares and textures.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/persistence/BackgroundSettings.h"

using zo::BackgroundSettings;

TEST(BackgroundSettings, ReadsTheStoredDefault) {
    QTemporaryDir dir;
    // Every case reuses this path; opening it write-only truncates the file, so each case reads
    // only its own bytes.
    const QString path = dir.filePath(BackgroundSettings::kFileName);
    struct Case {
        const char* bytes;
        std::optional<int32_t> expected;
    } cases[] = {
        {"12632064\r\n", 12632064},
        {"0\r\n", 0},
        {"4\r\n", 4},
        {"", std::nullopt},
        {"\r\n", std::nullopt},
        {"abc\r\n", std::nullopt},
        {"99999999999\r\n", std::nullopt},
    };
    for (const auto& c : cases) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        // Empty, blank, non-numeric and too-large-for-32-bits contents all read as no value.
        EXPECT_EQ(BackgroundSettings::readDefault(path), c.expected) << c.bytes;
    }
    // A missing file also reads as no value.
    EXPECT_EQ(BackgroundSettings::readDefault(dir.filePath(QStringLiteral("none.ini"))),
              std::nullopt);
    EXPECT_EQ(BackgroundSettings::colourOf(12632064), QColor(0, 192, 192));
    EXPECT_EQ(BackgroundSettings::valueOf(QColor(0, 192, 192)), 12632064);
}

TEST(BackgroundSettings, WritesOneLine) {
    QTemporaryDir dir;
    const QString path = dir.filePath(BackgroundSettings::kFileName);
    ASSERT_TRUE(BackgroundSettings::writeDefault(path, 3));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("3\r\n"));
    f.close();
    // Writing no choice leaves a file that reads back as no value.
    ASSERT_TRUE(BackgroundSettings::writeDefault(path, std::nullopt));  // no choice made
    EXPECT_EQ(BackgroundSettings::readDefault(path), std::nullopt);
    EXPECT_EQ(BackgroundSettings::squares()[7], QColor(0, 192, 192));
    for (int n = 1; n <= 4; ++n) EXPECT_FALSE(BackgroundSettings::texture(n).isNull());
    // Texture numbers stop at 4.
    EXPECT_TRUE(BackgroundSettings::texture(5).isNull());
}
