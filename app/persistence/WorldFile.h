#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

#include "WorldParser.h"
#include "app/core/SimulationState.h"
#include "app/host/PluginCatalogue.h"

namespace zo {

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

// Opening a world file: the one way the workbench and runs without a window
// do it. The parser reads the file; the loader builds the world from its
// records and asks the user, through the dialog service, where a record
// could not be read.
class WorldLoader {
  public:
    enum class Outcome {
        Loaded,     // read to its end
        NotOpened,  // the file could not be read; the world is as it was
        NotAWorld,  // the file is no world of this kind; the world is as it was
        Stopped,    // a failure stopped the read part-way
        Cancelled,  // a question was answered Cancel; the world is emptied
    };
    struct Request {
        WorldFileKind kind = WorldFileKind::Simulation;
        // The file's name is said in the message about a file of another kind.
        bool nameTheFile = true;
        // Once the file is known to be a world, before the world is emptied.
        std::function<void()> accepted;
        // After Cancel, in place of emptying the world ("Nuovo universo").
        std::function<void()> cancelled;
    };

    WorldLoader(SimulationState& state, PluginCatalogue& catalogue, ArenaFrame& frame);

    // Reads the file, tells the user why when it cannot be read or is no world
    // of this kind (the world is then left as it was), empties the world and
    // builds it from the file, then its lineage.
    Outcome open(const QString& path, const Request& request);
    // Builds the world from these bytes into a state that the caller has
    // emptied (clearsub). Plug-ins are created only from the catalogue. A
    // missing library, and in universes and examples every failure, asks the
    // user whether to go on. Afterwards the population holds the creatures
    // read whole, and no others.
    ReadResult read(const QByteArray& bytes, WorldFileKind kind);

    // The plug-ins that the world's catalogues offer, by the names files use.
    static PluginNames availableNames(const SimulationState& state);

    // The messages of a failed read.
    static QString missingLibraryText(WorldFileKind kind, const QString& name);
    static QString missingLibraryTitle(WorldFileKind kind);
    static QString outsideArenaText(const QString& objectName);
    static inline const QString kOutsideArenaTitle =
        QStringLiteral(QT_TRANSLATE_NOOP("Message", "Attenzione!"));
    // The message of ours for a simulation read that stopped.
    static QString stoppedText(const ReadResult& result);
    static inline const QString kStoppedTitle =
        QStringLiteral(QT_TRANSLATE_NOOP("Message", "Attenzione"));
    // Why a file was not read at all.
    static inline const QString kProblemTitle =
        QStringLiteral(QT_TRANSLATE_NOOP("Message", "Attenzione"));

  private:
    ReadResult build(WorldParser& parser, WorldFileKind kind);
    void apply(const ArenaRecord& a);
    std::optional<WorldProblem> apply(const WorldParser& parser, const LawRecord& law);
    // created is false when the plug-in could not be created.
    std::optional<WorldProblem> apply(const WorldParser& parser, const PluginRecord& p,
                                      bool& created);
    std::optional<WorldProblem> apply(const WorldParser& parser, const CreatureRecord& c);

    SimulationState& s_;
    PluginCatalogue& catalogue_;
    ArenaFrame& frame_;
};

}  // namespace zo
