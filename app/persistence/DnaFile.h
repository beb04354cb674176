#pragma once

#include <QString>

class _NomClass;

namespace zo {

// A creature's genome as a file: for each cell 0..Ncelle its nine values, one
// number item per line. No header, no count: the rows follow from the lines.
class DnaFile {
  public:
    static constexpr int kBufferRows = 2001;  // rows 0..2000; longer files are cut

    // Writes the creature's genome, replacing the file only once it is complete.
    // False when the file could not be written.
    static bool exportTo(const QString& path, _NomClass& creature);
    // Reads the whole file, then clones it into the creature, which keeps its
    // Ncelle: missing rows are all 0, rows beyond it are ignored. False, with
    // the creature unchanged, when the file cannot be read, ends inside a row
    // or holds a value outside 16 bits; then `problem`, when given, tells the
    // user why.
    static bool importFrom(const QString& path, _NomClass& creature, QString* problem = nullptr);
};

}  // namespace zo
