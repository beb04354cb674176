/*
 * Checks where ProgramFolder sends settings and examples. When the program folder is writable,
 * everything stays beside it and the user's folders are never made. When it is read-only, settings
 * are written under the config folder and read from there once saved. Examples are copied once
 * into the documents folder and opened there. Each test builds a temporary tree with one read-only
 * example file.
 */
#include "app/host/ProgramFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Gives "<missing>" when the file cannot be opened, so a comparison fails with a readable value.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void write(const QString& path, const QByteArray& bytes) {
    // Makes the parent folders first, since the config and documents trees start absent.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

struct Folders {
    QTemporaryDir root;
    QString program = root.filePath(QStringLiteral("usr/lib/zo2"));
    QString config = root.filePath(QStringLiteral("home/.config"));
    QString documents = root.filePath(QStringLiteral("home/Documents"));
    QString example = program + QStringLiteral("/Example/Bussola.zos");

    Folders() {
        write(example, "example");
        QFile::setPermissions(example, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    // setWritable(false) makes the folder count as read-only whatever the file system allows.
    zo::ProgramFolder folder(bool writable) const {
        zo::ProgramFolder f(program, config, documents);
        if (!writable) f.setWritable(false);
        return f;
    }
};

TEST(ProgramFolder, AWritableFolderKeepsEverythingBesideTheProgram) {
    Folders d;
    const zo::ProgramFolder f = d.folder(true);
    ASSERT_TRUE(f.writable());
    EXPECT_EQ(f.settingsToWrite(QStringLiteral("Zo.ini")), d.program + QStringLiteral("/Zo.ini"));
    EXPECT_EQ(f.settingsToRead(QStringLiteral("Zo.ini")), d.program + QStringLiteral("/Zo.ini"));
    EXPECT_EQ(f.exampleToOpen(d.example), d.example);
    // A writable program folder never creates the user's config or documents folders.
    EXPECT_FALSE(QFileInfo::exists(d.config));
    EXPECT_FALSE(QFileInfo::exists(d.documents));
}

TEST(ProgramFolder, AReadOnlyFolderSendsSettingsToTheUsersConfiguration) {
    Folders d;
    const zo::ProgramFolder f = d.folder(false);
    const QString own = d.config + QStringLiteral("/ZO2/Zo.ini");
    // Until the user saves a choice, a default left in the program folder holds.
    write(d.program + QStringLiteral("/Zo.ini"), "3\r\n");
    // Reading falls back to the program's file while the user's own file does not exist.
    EXPECT_EQ(f.settingsToRead(QStringLiteral("Zo.ini")), d.program + QStringLiteral("/Zo.ini"));
    EXPECT_EQ(f.settingsToWrite(QStringLiteral("Zo.ini")), own);
    // Asking where to write creates the ZO2 folder.
    EXPECT_TRUE(QFileInfo(d.config + QStringLiteral("/ZO2")).isDir());  // ready to be written
    write(own, "2\r\n");
    EXPECT_EQ(f.settingsToRead(QStringLiteral("Zo.ini")), own);
}

TEST(ProgramFolder, AReadOnlyFolderOpensExamplesFromTheUsersCopies) {
    Folders d;
    const zo::ProgramFolder f = d.folder(false);
    const QString copy = d.documents + QStringLiteral("/ZO2/Example/Bussola.zos");

    // The copy keeps the path below the program folder, here Example/Bussola.zos, under
    // documents/ZO2.
    EXPECT_EQ(f.exampleToOpen(d.example), copy);
    EXPECT_EQ(contents(copy), "example");
    // The copy can be written although the original was made read-only.
    EXPECT_TRUE(QFileInfo(copy).permissions() & QFile::WriteOwner);

    // Made once: what the user saved over it stays, the program's file is untouched.
    write(copy, "the user's");
    EXPECT_EQ(f.exampleToOpen(d.example), copy);
    EXPECT_EQ(contents(copy), "the user's");
    EXPECT_EQ(contents(d.example), "example");

    // Nothing to copy: the program's path, whose open tells the user.
    const QString missing = d.program + QStringLiteral("/Example/Visiva.zos");
    // A missing example is not copied; its own path comes back.
    EXPECT_EQ(f.exampleToOpen(missing), missing);
    EXPECT_FALSE(QFileInfo::exists(d.documents + QStringLiteral("/ZO2/Example/Visiva.zos")));
    // A file outside the program folder is never copied.
    const QString elsewhere = d.root.filePath(QStringLiteral("world.zos"));
    write(elsewhere, "world");
    EXPECT_EQ(f.exampleToOpen(elsewhere), elsewhere);
}

}  // namespace
