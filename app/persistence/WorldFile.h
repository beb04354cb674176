#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

#include "app/core/SimulationState.h"
#include "app/host/PluginCatalogue.h"

namespace zo {

class ItemReader;

// The arena window as the file commands see it. The workbench implements it
// over the real window; HeadlessArenaFrame serves runs without one.
class ArenaFrame {
  public:
    virtual ~ArenaFrame();
    // The arena window's outer size, in twips.
    virtual QSize outerSize() const = 0;
    // A new outer size in twips; the drawing surface follows the window
    // (its inner size less 17 pixels each way).
    virtual void setOuterSize(int widthTwips, int heightTwips) = 0;
    // The drawing surface set to this size in pixels, whatever the window.
    virtual void setSurfaceSize(int width, int height) = 0;
    virtual void setCaption(const QString& caption) = 0;
    // The creatures and cells fields of the new-simulation dialog.
    virtual void prefillCount(const QString& text) = 0;
    virtual void prefillCells(const QString& text) = 0;
    // Background texture 1..4 of the background settings.
    virtual QImage texture(int number) const = 0;
    // The surface was drawn on outside the loop.
    virtual void surfaceChanged() {}
};

// A window of its own outer size with no border: the surface is the outer
// size in pixels less 17 each way. Until a size is set, the outer size
// follows the surface.
class HeadlessArenaFrame : public ArenaFrame {
  public:
    explicit HeadlessArenaFrame(SimulationState& state);
    QSize outerSize() const override;
    void setOuterSize(int widthTwips, int heightTwips) override;
    void setSurfaceSize(int width, int height) override;
    void setCaption(const QString& caption) override { caption_ = caption; }
    void prefillCount(const QString& text) override { count_ = text; }
    void prefillCells(const QString& text) override { cells_ = text; }
    // A plain tile with a grey of 40 × number, so each is told apart.
    QImage texture(int number) const override;

    QString caption() const { return caption_; }
    QString countField() const { return count_; }
    QString cellsField() const { return cells_; }

  private:
    SimulationState& s_;
    std::optional<QSize> outer_;
    QString caption_;
    QString count_ = QStringLiteral("60");
    QString cells_ = QStringLiteral("60");
};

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

// The whole file, in the item forms: a simulation with its header and
// creatures, a universe without them.
QByteArray writeWorld(SimulationState& state, const ArenaFrame& frame, WorldFileKind kind);

// Replaces the file at path with bytes only once they are all written.
bool saveWhole(const QString& path, const QByteArray& bytes);

struct ReadResult {
    enum class Status {
        Complete,   // the end of the file was reached
        Stopped,    // a failure stopped the read (simulations only)
        Cancelled,  // the user answered Cancel to a failure
    };
    Status status = Status::Complete;
    int line = 0;    // where it stopped
    QString item;    // the last item read there
    QString reason;  // why, for the user
    // The file is no world of the kind asked for; reason is the whole message
    // and nothing was read.
    bool foreign = false;
};

// Builds the world from a file into a state that the caller has emptied
// (clearsub). Plug-ins are created only from the catalogue. A missing
// library, and in universes and examples every failure, asks the user
// whether to go on. Afterwards the population holds the creatures read whole,
// and no others.
class WorldReader {
  public:
    WorldReader(SimulationState& state, PluginCatalogue& catalogue, ArenaFrame& frame,
                WorldFileKind kind);
    ReadResult read(const QByteArray& bytes);

    // The messages of a failed read.
    static QString missingLibraryText(WorldFileKind kind, const QString& name);
    static QString missingLibraryTitle(WorldFileKind kind);
    static QString outsideArenaText(const QString& objectName);
    static inline const QString kOutsideArenaTitle =
        QStringLiteral(QT_TRANSLATE_NOOP("Message", "Attenzione!"));
    // Empty when the start of a file (a few kilobytes are enough) can be a
    // world of this kind; otherwise what it seems to be instead, for the user,
    // naming the file when a name is given. A simulation may be read as a
    // universe, not the other way round.
    static QString foreignText(const QByteArray& head, WorldFileKind kind,
                               const QString& fileName = QString());
    static constexpr qsizetype kHeadBytes = 64 * 1024;
    // The message of ours for a simulation read that stopped.
    static QString stoppedText(const ReadResult& result);
    static inline const QString kStoppedTitle =
        QStringLiteral(QT_TRANSLATE_NOOP("Message", "Attenzione"));

  private:
    struct Missing {
        QString name;
    };
    void arenaBlock();
    void lawRecord();
    template <typename Instance>
    void pluginRecord(PluginKind kind);
    void creatureSection();
    void readState(StateArray& state);
    void agree();

    SimulationState& s_;
    PluginCatalogue& catalogue_;
    ArenaFrame& frame_;
    WorldFileKind kind_;
    ItemReader* r_ = nullptr;
    // Creatures read whole since the last creature section began; -1 before one.
    int whole_ = -1;
    // The creature count that the arena block announced, as it stood in the file.
    int16_t announced_ = 0;
};

}  // namespace zo
