/*
 * Keeps the interface language in QSettings and installs its translators once per process. stored
 * and store turn any code other than Italian or English into Italian. install loads "zo2_<code>"
 * from the program folder for a non-Italian choice, falls back to Italian when that file fails,
 * and records the result in a function-local static. installed and helpFileName read that static
 * afterwards.
 */
#include "Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

#include "zo/InterfaceLanguage.h"

namespace zo::language {

namespace {
// Stays empty until install records a language; installed reads empty as Italian.
QString& current() {
    static QString code;
    return code;
}

bool known(const QString& code) {
    return code == kItalian || code == kEnglish;
}
}  // namespace

QString stored() {
    const QString code = QSettings().value(kSettingsKey).toString();
    return known(code) ? code : kItalian;
}

void store(const QString& code) {
    QSettings().setValue(kSettingsKey, known(code) ? code : kItalian);
}

bool install(const QString& code, const QString& programDir) {
    auto* app = QCoreApplication::instance();
    // Without an application object nothing is installed. A non-empty current() means an earlier
    // call already chose, so the first language wins and later calls report success.
    if (!app || !current().isEmpty()) return true;
    QString chosen = known(code) ? code : kItalian;
    bool ok = true;
    if (chosen != kItalian) {
        auto* own = new QTranslator(app);
        ok = own->load(QStringLiteral("zo2_") + chosen, programDir);
        if (ok) {
            QCoreApplication::installTranslator(own);
        } else {
            delete own;
            chosen = kItalian;  // without the file the interface stays whole, in its source
        }
    }
    // Recorded after the fallback, so a failed "en" is recorded as "it".
    current() = chosen;
    setInterfaceLanguage(chosen);
    // Qt's own texts (Cancel, Yes, the file dialog) are English unless translated.
    if (chosen == kItalian) {
        auto* qt = new QTranslator(app);
        // Only Italian gets Qt's own texts, loaded from Qt's translation folder; the translator is
        // deleted when no file loads.
        if (qt->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(qt);
        else
            delete qt;
    }
    return ok;
}

QString installed() {
    return current().isEmpty() ? kItalian : current();
}

// For example, "en" gives "help_en.html".
QString helpFileName() {
    return installed() == kItalian ? QStringLiteral("help.html")
                                   : QStringLiteral("help_%1.html").arg(installed());
}

}  // namespace zo::language
