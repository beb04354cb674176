/*
 * Keeps the interface language code in a function-local static that starts as Italian; setting an
 * empty code restores Italian.
 */
#include "zo/InterfaceLanguage.h"

namespace zo {

namespace {
QString& current() {
    static QString code = QStringLiteral("it");
    return code;
}
}  // namespace

QString interfaceLanguage() {
    return current();
}

void setInterfaceLanguage(const QString& code) {
    current() = code.isEmpty() ? QStringLiteral("it") : code;
}

}  // namespace zo
