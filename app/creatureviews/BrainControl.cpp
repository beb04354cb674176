/*
 * Drives the network view: it turns the creature name kept in the state into a creature, follows
 * that creature by identity once drawn, mutates it as a world edit and draws its network on the
 * surface. Both refresh() and mutate() ask target(); when it reports that the creature drawn last
 * has gone they call leave(), and from then on both do nothing until choose() or nameCreature()
 * calls forget(). refresh() stores the creature drawn in shown_ and counts its runs, so mutate()
 * can tell whether a listener of the edit has already redrawn.
 */
#include "BrainControl.h"

#include <algorithm>
#include <cmath>

#include "app/core/SimulationLoop.h"
#include "zo/Dialogs.h"
#include "zo/Random.h"

namespace zo {

BrainControl::BrainControl(SimulationState& state, QObject* parent)
    : QObject(parent), s_(state), surface_(kWidth, kHeight, QImage::Format_RGB32) {
    clearSurface();
}

void BrainControl::clearSurface() {
    surface_.fill(Qt::black);
}

bool BrainControl::prepareOpen() {
    const auto& pop = s_.creatures;
    if (pop.isEmpty()) {
        showMessage(kNoCreaturesText, kNoCreaturesTitle, Buttons::Ok);
        return false;
    }
    if (s_.NetworkCreatureName.isEmpty()) {
        const int n = pop.count();
        int k = 0;
        while (k == 0) k = static_cast<int>(std::floor(draw() * n + 0.99));
        s_.NetworkCreatureName = pop.item(k)->name();
    }
    return true;
}

void BrainControl::nameCreature(int position) {
    s_.NetworkCreatureName = s_.creatures.item(position)->name();
    // Forgetting the creature shown makes the next target() look up the new name rather than keep
    // following the old creature.
    forget();
}

void BrainControl::forget() {
    shown_ = CreatureRef();
    gone_ = false;
}

void BrainControl::choose(const QString& name) {
    s_.NetworkCreatureName = name;
    forget();
    refresh();
}

std::shared_ptr<_NomClass> BrainControl::target(bool* left) const {
    const auto& pop = s_.creatures;
    *left = false;
    // While the name still matches the creature drawn last (case ignored), identity decides: if
    // that creature has left this population, *left is set and no namesake is looked up.
    if (shown_.isSet() &&
        QString::compare(shown_.name(), s_.NetworkCreatureName, Qt::CaseInsensitive) == 0) {
        // A namesake in a new world is another creature.
        std::shared_ptr<_NomClass> c = shown_.in(pop.collection());
        *left = !c;
        return c;
    }
    // Otherwise the lookup goes by name; a null result leaves *left false, so the caller falls
    // back to the first creature.
    return pop.find(s_.NetworkCreatureName);
}

void BrainControl::leave() {
    // gone_ stops refresh() and mutate() until forget() clears it; the empty picture makes the
    // counts read as nothing.
    gone_ = true;
    picture_ = NetworkPicture();
    clearSurface();
    emit creatureLeft();
}

void BrainControl::mutate() {
    if (gone_) return;
    bool left = false;
    const std::shared_ptr<_NomClass> c = target(&left);
    if (left) {
        leave();
        return;
    }
    // apply() announces the edit, and a listener may call refresh(), which raises refreshes_;
    // comparing afterwards avoids drawing twice.
    const unsigned refreshes = refreshes_;
    if (c) {
        // The lambda returns nothing, so apply() records it as a change even when Mutazioni throws
        // part way.
        auto change = [&] {
            try {
                c->setMutaValue(2);
                c->Mutazioni(s_.SensiCollection);
            } catch (const std::exception&) {
                // the refresh shows what the network became
            }
            clearSurface();
        };
        if (edits_)
            edits_->apply(WorldEdits::name(WorldEdits::Names::kMutate, c->name()),
                          WorldParts{.creatures = {c}}, change);
        else
            change();
    } else {
        // No creature carries the name: the refresh below switches to the first creature.
        clearSurface();
    }
    // Those who follow the world's edits may have shown it already.
    if (refreshes_ == refreshes) refresh();
}

void BrainControl::refresh() {
    if (gone_) return;  // nothing to draw until another creature is chosen
    const auto& pop = s_.creatures;
    bool left = false;
    std::shared_ptr<_NomClass> creature = target(&left);
    if (left) {
        leave();
        return;
    }
    if (!creature) {
        // Nothing shown yet under a name no creature carries: the first one.
        // Without creatures there is nothing to switch to: the view stays.
        if (pop.isEmpty()) return;
        // Positions are 1-based, so item(1) is the first creature; the new name is announced so
        // the list can be refilled.
        s_.NetworkCreatureName = pop.item(1) ? pop.item(1)->name() : QString();
        emit listRefilled();
        creature = pop.item(1);
        if (!creature) return;
    }
    NetworkPicture pic;
    // The picture is computed before the surface is cleared, so a failed read leaves the old
    // drawing in place.
    try {
        pic = NetworkPicture::of(*creature, s_.SensiCollection.Count(), kWidth, kHeight);
    } catch (const std::exception&) {
        return;  // a network that cannot be read leaves the view as it was
    }

    clearSurface();
    if (s_.GraphicsOn == 1) {
        try {
            const auto& palette = SimulationLoop::palette();
            // The colour index runs from 0 to 15; min() holds it at 15 should the draw times 16
            // reach 16.
            const int k = std::min(static_cast<int>(draw() * 16), 15);
            s_.arena.circle(creature->Xpos() - 1, creature->Ypos() - 1, kMarkRadius,
                            palette[static_cast<size_t>(k)]);
            emit arenaMarked();
        } catch (const std::exception&) {
            // the network is drawn all the same
        }
    }
    // shown_ changes only after a successful read, so the creature followed is always the one on
    // the surface.
    shown_ = CreatureRef(creature);
    picture_ = std::move(pic);
    picture_.paint(surface_);
    ++refreshes_;
    emit refreshed();
}

QStringList BrainControl::sortedNames() const {
    QStringList names;
    for (const auto& c : s_.creatures)
        if (c) names << c->name();
    // A stable sort keeps names that differ only in case in population order.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

}  // namespace zo
