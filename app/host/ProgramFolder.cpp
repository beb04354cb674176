/*
 * Chooses where settings and examples live from one flag set at construction: whether the program
 * folder is writable. When it is, every path stays inside the program folder. Otherwise settings
 * are written under a subfolder of the configuration folder and read from there once a file
 * exists. Examples are copied once into the same-named subfolder of the documents folder and
 * opened from that copy.
 */
#include "ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace zo {

namespace {

const QString kUserFolder = QStringLiteral("ZO2");

}  // namespace

// writable_ reads programDir_, which is declared before it and so is already initialised. Empty
// user folders fall back to the platform's locations.
ProgramFolder::ProgramFolder(QString programDir, QString configDir, QString documentsDir)
    : programDir_(std::move(programDir)),
      configDir_(configDir.isEmpty()
                     ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                     : std::move(configDir)),
      documentsDir_(documentsDir.isEmpty()
                        ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                        : std::move(documentsDir)),
      writable_(QFileInfo(programDir_).isWritable()) {}

QString ProgramFolder::settingsToWrite(const QString& name) const {
    if (writable_) return QDir(programDir_).filePath(name);
    const QString folder = QDir(configDir_).filePath(kUserFolder);
    // The folder is made here so the caller can open the returned path for writing straight away.
    QDir().mkpath(folder);
    return QDir(folder).filePath(name);
}

QString ProgramFolder::settingsToRead(const QString& name) const {
    const QString own = QDir(programDir_).filePath(name);
    if (writable_) return own;
    const QString user = QDir(QDir(configDir_).filePath(kUserFolder)).filePath(name);
    // The user's file wins only once it exists; until then the program folder's default is read.
    return QFileInfo::exists(user) ? user : own;
}

QString ProgramFolder::exampleToOpen(const QString& programPath) const {
    if (writable_ || programPath.isEmpty()) return programPath;
    const QString relative = QDir(programDir_).relativeFilePath(programPath);
    // A path outside the program folder gives a relative path starting with "..", and is opened
    // where it is, without a copy.
    if (relative.startsWith(QStringLiteral(".."))) return programPath;
    const QString copy = QDir(QDir(documentsDir_).filePath(kUserFolder)).filePath(relative);
    // An existing copy is never replaced, so the user's saved changes survive.
    if (QFileInfo::exists(copy)) return copy;
    if (!QFileInfo(programPath).isFile()) return programPath;  // its open reports it
    // If the folder or the copy cannot be made, the installed file is opened instead.
    if (!QDir().mkpath(QFileInfo(copy).absolutePath()) || !QFile::copy(programPath, copy))
        return programPath;
    // The installed file is read-only; the user's copy is the user's.
    QFile::setPermissions(copy, QFile::permissions(copy) | QFile::WriteOwner | QFile::ReadOwner);
    return copy;
}

}  // namespace zo
