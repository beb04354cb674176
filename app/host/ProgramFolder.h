#pragma once

#include <QString>

namespace zo {

// Where the program keeps what it writes. Run from a folder the user may
// write (the build tree, a copied folder) everything stays beside the
// program, as it always did; installed read-only (/usr/lib/zo2) the
// settings go to the user's configuration folder and the examples are
// opened from copies in the user's documents folder.
class ProgramFolder {
  public:
    // The user's folders default to the platform's (QStandardPaths).
    explicit ProgramFolder(QString programDir, QString configDir = QString(),
                           QString documentsDir = QString());

    bool writable() const { return writable_; }

    // The settings file `name` to write; its folder is made when needed.
    QString settingsToWrite(const QString& name) const;
    // The settings file to read: the user's own once there is one, else
    // the program folder's (a default left there by whoever installed it).
    QString settingsToRead(const QString& name) const;

    // The example at `programPath` (inside the program folder) as the user
    // opens it: the file itself when the folder is writable, else a copy
    // made on first use under the documents folder and never replaced, so
    // what the user saves over it stays. The program's file when no copy
    // can be made (opening it only reads).
    QString exampleToOpen(const QString& programPath) const;

    // Only for tests: a folder that is writable counts as read-only.
    void setWritable(bool writable) { writable_ = writable; }

  private:
    QString programDir_;
    QString configDir_;
    QString documentsDir_;
    bool writable_;
};

}  // namespace zo
