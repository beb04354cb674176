#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/core/Lineage.h"
#include "app/core/SimulationState.h"

namespace zo {

// The lineage record beside a simulation file, "<name>.lineage": the world
// file keeps its format. Latin-1 text, CR LF line ends, one item a line:
//
//   ZO2 lineage 1
//   clock C                  cycles the record has seen
//   next N                   the number the next individual gets
//   nodes K                  then K individuals, each as
//     i ID P1 P2 CYCLE ORIGIN MUTATED HASH =LAW =NAME
//     g W1 W2 ...            its genome's words, cells 0.. by nine
//     p BASE64               its picture as PNG (may be absent)
//   living L                 then L lines, one per creature in the
//     l ID HASH =NAME        world's order: its number, the hash of its
//   end                      network now and its name
//
// ORIGIN: 0 founder, 1 inserted, 2 imported, 3 born of a law. P1, P2: 0 for
// none. HASH: 16 hexadecimal digits. Texts after "=" are percent-encoded
// UTF-8. Individuals come in the order of their numbers, parents before
// children.
namespace lineagefile {

inline const QString kTitle = QStringLiteral(QT_TRANSLATE_NOOP("Message", "Attenzione"));
inline const QString kDamaged = QStringLiteral(QT_TRANSLATE_NOOP(
    "Message",
    "Il file %1 della genealogia è danneggiato e non è stato letto: la genealogia "
    "riparte dalle creature presenti."));

// The side file of a world file: its name with ".lineage" for the extension.
QString sidePath(const QString& worldPath);

QByteArray write(const Lineage& lineage);

struct Parsed {
    int64_t clock = 0;
    uint64_t next = 1;
    std::vector<LineageNode> nodes;
    struct Living {
        uint64_t id;
        uint64_t hash;
        QString name;
    };
    std::vector<Living> living;
};
// Only parses; nothing when the text is not a lineage file, with the reason.
std::optional<Parsed> parse(const QByteArray& bytes, QString* problem = nullptr);

enum class Outcome { Fresh, Loaded, Damaged };
// After a world was read from 'worldPath': the record from its side file
// when there is one that fits the creatures, else a fresh one whose
// founders are the creatures. Tells nobody; Damaged when the file was there
// but could not be read or does not hang together.
Outcome load(const QString& worldPath, SimulationState& state);
// Writes the side file of 'worldPath', replacing it only when complete.
bool save(const QString& worldPath, SimulationState& state);
// The message for a damaged side file.
QString damagedText(const QString& worldPath);

}  // namespace lineagefile
}  // namespace zo
