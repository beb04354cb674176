#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

#include "CreatureRef.h"
#include "NetworkPicture.h"
#include "app/core/SimulationState.h"
#include "app/core/WorldEdits.h"

namespace zo {

// The network view without its window: which creature it shows, the opening
// rules, the mutation button and the refresh that draws the network on the
// view's surface, counts it and marks the creature on the arena. The window
// shows the surface and the counts and fills its list when told.
//
// Once it has drawn a creature the view follows that very creature: when it
// leaves the world the view says so (creatureLeft()) and neither draws nor
// mutates anything until another creature is chosen.
class BrainControl : public QObject {
    Q_OBJECT
  public:
    static inline const QString kNoCreaturesText = QString::fromUtf8(
        QT_TRANSLATE_NOOP("Message", "E' necessario selezionare Nuova simulazione dal menù File"));
    static inline const QString kNoCreaturesTitle =
        QStringLiteral(QT_TRANSLATE_NOOP("Message", "Attetion!"));
    // The drawing surface, in pixels.
    static constexpr int kWidth = 209;
    static constexpr int kHeight = 192;
    static constexpr int kMarkRadius = 5;

    explicit BrainControl(SimulationState& state, QObject* parent = nullptr);

    // The first steps of opening the view: false, after the message, when
    // there are no creatures; otherwise a creature is named, at random when
    // none was.
    bool prepareOpen();
    // Names creature i of the population (1-based); fails when there is none.
    void nameCreature(int position);
    // A view just loaded has shown nothing yet.
    void forget();
    // A choice in the list.
    void choose(const QString& name);
    // "Muta casualmente la rete".
    void mutate();
    // Draws and counts the named creature; a name no creature carries makes
    // the view show the first creature instead (listRefilled()).
    void refresh();

    // Every creature's name, sorted as the list shows them.
    QStringList sortedNames() const;

    // The creature drawn last has left the world since.
    bool creatureGone() const { return gone_; }

    const QImage& surface() const { return surface_; }
    const NetworkPicture& picture() const { return picture_; }

    // Mutations become edits of the world's history.
    void setEdits(WorldEdits* edits) { edits_ = edits; }

  signals:
    // The list must be cleared and filled again, the named creature chosen.
    void listRefilled();
    void refreshed();
    // A mark was drawn on the arena's surface.
    void arenaMarked();
    // The creature shown has left the world.
    void creatureLeft();

  private:
    void clearSurface();
    // The creature the name leads to: the one shown while it is still in the
    // world, otherwise the one carrying the name. Null when there is none;
    // *left tells that the one shown has gone.
    std::shared_ptr<_NomClass> target(bool* left) const;
    void leave();

    SimulationState& s_;
    WorldEdits* edits_ = nullptr;
    unsigned refreshes_ = 0;
    QImage surface_;
    NetworkPicture picture_;
    CreatureRef shown_;
    bool gone_ = false;
};

}  // namespace zo
