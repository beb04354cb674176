/*
 * Moves a creature's genome to and from a text file of number items, nine per cell. Export takes
 * the genome through TakeDna into a buffer and writes cells 0 to Ncelle. Import reads the whole
 * file first and fills the buffer row by row. It calls CreaClone only after every row parsed, so
 * any error leaves the creature as it was.
 */
#include "DnaFile.h"

#include <QCoreApplication>
#include <QFile>

#include "FileReading.h"
#include "TextItems.h"
#include "WorldFile.h"
#include "zo/Failure.h"
#include "zo/NomClassInterface.h"
#include "zo/Numeric.h"

namespace zo {

bool DnaFile::exportTo(const QString& path, _NomClass& creature) {
    try {
        DnaArray buffer(0, kBufferRows - 1);
        creature.TakeDna(buffer);
        ItemWriter w;
        // The cell range includes Ncelle: with Ncelle at 3, four rows are written, 36 numbers in
        // all.
        for (int m = 0; m <= creature.Ncelle(); ++m)
            for (int l = 0; l < 9; ++l) w.number(buffer(l, m));
        // Any exception while taking or writing the genome turns into false.
        return saveWhole(path, w.bytes());
    } catch (const std::exception&) {
        return false;
    }
}

bool DnaFile::importFrom(const QString& path, _NomClass& creature, QString* problem) {
    auto refuse = [&](const QString& why) {
        if (problem) *problem = why;
        return false;
    };
    QString unread;
    const std::optional<QByteArray> bytes = FileReading::readWhole(path, &unread);
    if (!bytes) return refuse(unread);
    // Read as rows, an empty file would give a genome of zeros.
    if (bytes->trimmed().isEmpty())
        return refuse(QCoreApplication::translate(
            "Message",
            "Il DNA non è stato importato: il file è vuoto.\r\nLa creatura conserva il suo DNA."));
    ItemReader r(*bytes);
    QString reason;
    try {
        DnaArray buffer(0, kBufferRows - 1);
        // Reading stops at row 2000 or at the end of the items, whichever comes first. Running out
        // of items partway through a row throws EndOfItems.
        for (int row = 0; row < kBufferRows && !r.atEnd(); ++row)
            for (int l = 0; l < 9; ++l) buffer(l, row) = r.nextField16();
        creature.CreaClone(buffer);
        return true;
    } catch (const EndOfItems&) {
        reason = QCoreApplication::translate("Message", "il file finisce a metà di una cella");
    } catch (const Overflow&) {
        reason = QCoreApplication::translate("Message",
                                             "un valore è fuori intervallo (da -32768 a 32767)");
    } catch (const std::exception& e) {
        reason = elided(QString::fromLocal8Bit(e.what()));
    }
    // The message names the last line read, with its text shortened, and the reason found above.
    return refuse(QCoreApplication::translate("Message",
                                              "Il DNA non è stato importato: alla riga %1 "
                                              "(\"%2\") %3.\r\nLa creatura conserva il suo DNA.")
                      .arg(r.lastLine())
                      .arg(elided(r.last().trimmed()), reason));
}

}  // namespace zo
