#include "DnaFile.h"

#include <QFile>
#include <QSaveFile>

#include "TextItems.h"
#include "zo/Failure.h"
#include "zo/NomClassInterface.h"
#include "zo/Numeric.h"

namespace zo {

bool DnaFile::exportTo(const QString& path, _NomClass& creature) {
    try {
        DnaArray buffer(0, kBufferRows - 1);
        creature.TakeDna(buffer);
        ItemWriter w;
        for (int m = 0; m <= creature.Ncelle(); ++m)
            for (int l = 0; l < 9; ++l) w.number(buffer(l, m));
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return false;
        if (file.write(w.bytes()) != w.bytes().size()) return false;
        return file.commit();
    } catch (const std::exception&) {
        return false;
    }
}

bool DnaFile::importFrom(const QString& path, _NomClass& creature) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    try {
        DnaArray buffer(0, kBufferRows - 1);
        ItemReader r(file.readAll());
        for (int row = 0; row < kBufferRows && !r.atEnd(); ++row)
            for (int l = 0; l < 9; ++l) buffer(l, row) = r.nextField16();
        creature.CreaClone(buffer);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace zo
