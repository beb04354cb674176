#pragma once

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QObject>
#include <QString>
#include <QUndoStack>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "SimulationState.h"

class NomClass;

namespace zo {

// What an edit may change. Each part is taken before and after the edit, so
// that Undo and Redo put back exactly what the world file saves.
struct WorldParts {
    // Which creatures and plug-ins the world holds, in their order.
    bool membership = false;
    // Every plug-in's settings, through its own save and load.
    bool pluginStates = false;
    // These creatures whole: properties, picture, network and its states.
    std::vector<std::shared_ptr<_NomClass>> creatures = {};
    bool allCreatures = false;
    bool comment = false;
    bool background = false;
};

// Parts of the world as they were at one moment.
class WorldSnapshot {
  public:
    static WorldSnapshot take(const SimulationState& state, const WorldParts& parts);
    // Puts the parts taken back into the world.
    void restore(SimulationState& state) const;
    bool isEmpty() const { return !taken_; }

  private:
    struct PluginState {
        std::shared_ptr<_EstensioneSensi> sense;
        std::shared_ptr<_EstensioneOggetti> object;
        std::shared_ptr<_EstensioneLeggi> law;
        StateArray settings;
        bool whole = true;  // the plug-in gave all of its settings
        const void* identity() const;
    };
    struct CreatureState {
        std::shared_ptr<_NomClass> live;
        std::shared_ptr<NomClass> whole;  // a NomClass is copied whole
        // Anything else keeps what its interface can give back.
        int16_t energia = 0, xpos = 0, ypos = 0, xstep = 0, ystep = 0, ncelle = 0;
        Picture picture;
    };
    friend class WorldEdits;

    bool taken_ = false;
    std::optional<::NomletCollection> creatures_;
    std::optional<::SensiCollection> senses_;
    std::optional<::OggettiCollection> objects_;
    std::optional<::LeggiCollection> laws_;
    std::vector<PluginState> plugins_;
    bool pluginsTaken_ = false;
    std::vector<CreatureState> creatureStates_;
    std::optional<QString> comment_;
    struct Background {
        QColor colour;
        QImage picture;
        int16_t texture = 0;
    };
    std::optional<Background> background_;
};

// Every change a user makes to the world goes through here: it is applied,
// recorded for Undo and Redo, and announced once. The modified mark follows
// the history's clean point, and the cycles the world ran.
//
// Only a waiting world keeps a history: starting a run closes it, since the
// cycles themselves cannot be undone. An edit made while the world runs is
// applied and marks the world modified, without a history entry.
class WorldEdits : public QObject {
    Q_OBJECT
  public:
    // Names of the edits, as the Modifica menu shows them after "Annulla".
    struct Names {
        static constexpr const char* kInsertCreatures =
            QT_TRANSLATE_NOOP("Edit", "inserisci creature");
        static constexpr const char* kInsertSense = QT_TRANSLATE_NOOP("Edit", "inserisci senso");
        static constexpr const char* kInsertLaw = QT_TRANSLATE_NOOP("Edit", "inserisci legge");
        static constexpr const char* kInsertObject = QT_TRANSLATE_NOOP("Edit", "inserisci oggetto");
        static constexpr const char* kRemove = QT_TRANSLATE_NOOP("Edit", "elimina");
        static constexpr const char* kRemoveAll = QT_TRANSLATE_NOOP("Edit", "rimuovi tutto");
        static constexpr const char* kMoveObject = QT_TRANSLATE_NOOP("Edit", "sposta oggetto");
        static constexpr const char* kSettings = QT_TRANSLATE_NOOP("Edit", "proprietà di %1");
        static constexpr const char* kEnergy = QT_TRANSLATE_NOOP("Edit", "energia di %1");
        static constexpr const char* kPicture = QT_TRANSLATE_NOOP("Edit", "immagine di %1");
        static constexpr const char* kImportDna = QT_TRANSLATE_NOOP("Edit", "importa DNA in %1");
        static constexpr const char* kMutate = QT_TRANSLATE_NOOP("Edit", "mutazione di %1");
        static constexpr const char* kShuffle = QT_TRANSLATE_NOOP("Edit", "mescola immagini");
        static constexpr const char* kComment = QT_TRANSLATE_NOOP("Edit", "commento");
        static constexpr const char* kBackground = QT_TRANSLATE_NOOP("Edit", "sfondo");
    };
    // The edit's name in the interface's language.
    static QString name(const char* source, const QString& argument = QString());

    explicit WorldEdits(SimulationState& state, QObject* parent = nullptr);
    ~WorldEdits() override;

    // Runs change as one edit: the parts it may touch are taken before and
    // after it. A change that gives false changed nothing (a cancelled
    // dialog): then nothing is recorded. Returns whether it changed the world.
    template <typename Change>
    bool apply(const QString& name, const WorldParts& parts, Change&& change,
               quintptr mergeKey = 0) {
        if constexpr (std::is_void_v<std::invoke_result_t<Change&>>)
            return applyChange(
                name, parts, [&] { return change(), true; }, mergeKey);
        else
            return applyChange(
                name, parts, [&] { return static_cast<bool>(change()); }, mergeKey);
    }
    // An edit already made (a drag, typing): before is what the parts were
    // when it began. Successive edits of the same key are one history entry
    // (typing a comment, moving one object's sliders); 0 never merges.
    void record(const QString& name, WorldSnapshot before, quintptr mergeKey = 0);

    QUndoStack& history() { return stack_; }
    bool canUndo() const { return stack_.canUndo(); }
    void undo();
    void redo();

    // Whether the world differs from what was last opened or saved.
    bool isModified() const { return ran_ || !stack_.isClean(); }
    // The world was saved: this is the clean point.
    void setSaved();
    // A new world (created, opened, emptied): no history, nothing modified.
    void reset();
    // The world starts running: the history closes.
    void closeHistory();
    // Cycles ran: the world changed in a way no history holds.
    void markRan();
    // Edits are recorded while the world waits.
    bool recording() const;

    // Plug-in settings change in the plug-ins' own dialogs, which tell no
    // one: compares every plug-in's settings with those last seen and
    // records a change as an edit. Cheap; called a few times a second, and
    // before anything reads the modified mark.
    void checkPluginSettings();
    // Forget the settings last seen (they are taken again at the next check).
    void forgetPluginSettings() { seen_ = WorldSnapshot(); }

  signals:
    // The world changed by an edit, its undo or its redo.
    void edited();
    void modifiedChanged(bool modified);

  private:
    class Command;
    bool applyChange(const QString& name, const WorldParts& parts,
                     const std::function<bool()>& change, quintptr mergeKey);
    void restoreFrom(const WorldSnapshot& snapshot);
    void announce();
    void modifiedMaybeChanged();

    SimulationState& s_;
    QUndoStack stack_;
    bool ran_ = false;
    bool lastModified_ = false;
    bool restoring_ = false;
    bool checking_ = false;
    WorldSnapshot seen_;
};

}  // namespace zo
