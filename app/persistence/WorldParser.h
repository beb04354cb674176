#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <deque>
#include <exception>
#include <optional>
#include <variant>
#include <vector>

#include "TextItems.h"

namespace zo {

// What a file holds and how its reader treats failures.
enum class WorldFileKind {
    Simulation,  // header, arena, plug-ins, creatures; failures stop the read
    Universe,    // arena and plug-ins only; every failure asks OK / Cancel
    Example,     // a simulation read without its comment; every failure asks
};

// The largest arena side, in pixels, that a file may ask for.
inline constexpr int kMaxArenaPixels = 4096;
// Genome rows a creature record can carry (cells 0..1000).
inline constexpr int kGenomeRows = 1001;

// The lines that open the file's sections, for its reader and its writer.
inline const QString kTagHeader = QStringLiteral("TT/");
inline const QString kTagArena = QStringLiteral("$$");
inline const QString kTagLaw = QStringLiteral("%");
inline const QString kTagObject = QString(QChar(0xA3));
inline const QString kTagSense = QStringLiteral("$");
inline const QString kTagCreatures = QStringLiteral("GG");

// The plug-ins a file may name: laws by their display name, compared without
// regard to case as the collection's keys are; objects and senses by their
// library name, compared exactly.
class PluginNames {
  public:
    void addLaw(const QString& name) {
        if (!name.isEmpty()) laws_.insert(name.toCaseFolded());
    }
    void addObject(const QString& name) { objects_.insert(name); }
    void addSense(const QString& name) { senses_.insert(name); }
    bool hasLaw(const QString& name) const {
        return !name.isEmpty() && laws_.contains(name.toCaseFolded());
    }
    bool hasObject(const QString& name) const { return objects_.contains(name); }
    bool hasSense(const QString& name) const { return senses_.contains(name); }

  private:
    QSet<QString> laws_;
    QSet<QString> objects_;
    QSet<QString> senses_;
};

// An item of the file, for a failure found once a record is applied:
// WorldParser::problemAt turns it into a problem.
using ItemMark = ItemReader::Mark;

struct CommentRecord {
    QString text;
};

// The arena block, as far as it was read: a field is set only once every
// field before it was read whole.
struct ArenaRecord {
    int outerWidthTwips = 0;  // bounded; always set
    int outerHeightTwips = 0;
    std::optional<std::array<int, 2>> surface;  // universes only, in pixels
    std::optional<int32_t> colour;              // 0x00BBGGRR
    std::optional<double> pictureChoice;        // 1..4 a texture, else none
    std::optional<int16_t> texture;             // BackgroundTexture
    std::optional<QString> countText;           // prefills the creatures field
    std::optional<QString> cellsText;           // prefills the cells field
    std::optional<int16_t> cells;               // DefaultNcelle
};

struct LawRecord {
    QString name;
    std::optional<QStringList> state;  // twelve items, unless the file ended
    ItemMark end;
};

enum class PluginRecordKind { Object, Sense };

struct PluginRecord {
    PluginRecordKind kind = PluginRecordKind::Object;
    QString name;
    // Not whole: the file ended inside its settings, a problem follows.
    bool whole = false;
    QStringList state;  // twelve items when whole
    ItemMark named;     // the name, where a failure to create names it
    ItemMark end;
    ItemReader::Place afterName;  // where reading goes on past a failure there
};

// A creature section begins: the creatures read before are gone.
struct CreatureSection {};

// A creature record. One that is not whole was begun and failed: it is
// followed by the problem that ended it.
struct CreatureRecord {
    bool whole = false;
    int16_t energia = 0, xpos = 0, ypos = 0, xstep = 0, ystep = 0, ncelle = 0;
    QString name;
    double picture = 0;           // BmpNum, within 16 bits
    std::vector<int16_t> genome;  // (ncelle + 1) rows of DnaArray::kFields
    ItemMark end;
};

// A record that could not be read. A missing library asks in every kind of
// file; other problems stop a simulation and ask in the others.
struct WorldProblem {
    bool missingLibrary = false;
    ItemMark at;     // the last item read
    QString item;    // its text
    QString reason;  // why, for the user
};

using WorldRecord = std::variant<CommentRecord, ArenaRecord, LawRecord, PluginRecord,
                                 CreatureSection, CreatureRecord, WorldProblem>;

// Reads a world file record by record without touching a world: it asks
// nothing, draws nothing and creates no plug-in. A failure is handed back
// as a problem; reading then goes on with the next item, except in a
// simulation, where any problem but a missing library ends it.
class WorldParser {
  public:
    WorldParser(QByteArray bytes, WorldFileKind kind, PluginNames names,
                const QString& fileName = QString());

    // Empty when the start of the file can be a world of this kind;
    // otherwise what it seems to be instead, and nothing is read.
    const QString& foreign() const { return foreign_; }
    // The next record, or nothing at the end.
    std::optional<WorldRecord> next();
    // Reading goes on right after the record's name: its settings are read
    // as ordinary items, as for a library that is missing.
    void resumeAfterName(const PluginRecord& record);
    // A problem found when a record was applied, named by its item.
    WorldProblem problemAt(ItemMark at, const QString& reason) const;
    // 1-based line on which a problem's item begins.
    int lineOf(const WorldProblem& p) const { return r_.lineAt(p.at); }

    // Empty when the start of a file (a few kilobytes are enough) can be a
    // world of this kind; otherwise what it seems to be instead, for the user,
    // naming the file when a name is given. A simulation may be read as a
    // universe, not the other way round.
    static QString foreignText(const QByteArray& head, WorldFileKind kind,
                               const QString& fileName = QString());
    static constexpr qsizetype kHeadBytes = 64 * 1024;
    // A failure of a conversion or of a plug-in, for the user.
    static QString reasonOf(const std::exception_ptr& failure);

  private:
    void pass();
    // A problem at the last item read; false, to end what found it.
    bool fail(const QString& reason, bool missing = false);
    bool failed(const std::exception_ptr& failure);
    bool arenaBlock();
    void lawRecord();
    void pluginRecord(PluginRecordKind kind);
    void creatureSection();
    void creatureRecord();
    bool inSection() const { return creature_ > 0; }

    ItemReader r_;
    WorldFileKind kind_;
    PluginNames names_;
    QString foreign_;
    bool ended_ = false;
    // The creature count that the arena block announced, as it stood in the file.
    int16_t announced_ = 0;
    // Inside a creature section: the next record's number and the names so far.
    int creature_ = 0;
    QSet<QString> creatureNames_;
    // Records found but not yet handed out.
    std::deque<WorldRecord> pending_;
};

}  // namespace zo
