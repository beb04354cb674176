#pragma once

#include <QString>

// The interface's language. Italian is the source of every text; another
// language is a translation file ("zo2_<code>.qm") beside the program.
// The choice is kept in the user's settings and read at start-up, before
// any window is built, so it takes effect at the next start.
namespace zo::language {

inline const QString kItalian = QStringLiteral("it");
inline const QString kEnglish = QStringLiteral("en");
inline const QString kSettingsKey = QStringLiteral("interface/language");

// The stored choice: "it" unless a known other language was chosen.
QString stored();
void store(const QString& code);

// Installs the program's translation and Qt's own texts for `code`, once
// per process: later calls keep the first language. False when the
// program's translation file could not be loaded (Italian needs none).
bool install(const QString& code, const QString& programDir);
// The language installed, Italian when none was.
QString installed();

// The guide in the installed language.
QString helpFileName();

}  // namespace zo::language
