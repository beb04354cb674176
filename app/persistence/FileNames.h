#pragma once

#include <QFileInfo>
#include <QString>
#include <QStringList>

namespace zo {

// The name the user chose, with the first of `extensions` (given without the
// dot) added unless the name already ends in a dot and one of them. World
// files compare the extension with its case: "MONDO.ZOS" becomes "MONDO.ZOS.zos".
inline QString withExtension(const QString& path, const QStringList& extensions,
                             Qt::CaseSensitivity cs = Qt::CaseInsensitive) {
    const QString suffix = QFileInfo(path).suffix();
    for (const QString& e : extensions)
        if (suffix.compare(e, cs) == 0) return path;
    return path + u'.' + extensions.value(0);
}

}  // namespace zo
