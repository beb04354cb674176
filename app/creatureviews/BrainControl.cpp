#include "BrainControl.h"

#include <algorithm>
#include <cmath>

#include "SimulationLoop.h"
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
    const auto& pop = s_.NomletCollection;
    if (pop.isEmpty()) {
        showMessage(kNoCreaturesText, kNoCreaturesTitle, Buttons::Ok);
        return false;
    }
    if (s_.NetworkCreatureName.isEmpty()) {
        const int n = pop.Count();
        int k = 0;
        while (k == 0) k = static_cast<int>(std::floor(draw() * n + 0.99));
        s_.NetworkCreatureName = pop.Item(k)->name();
    }
    return true;
}

void BrainControl::nameCreature(int position) {
    s_.NetworkCreatureName = s_.NomletCollection.Item(position)->name();
}

void BrainControl::choose(const QString& name) {
    s_.NetworkCreatureName = name;
    refresh();
}

void BrainControl::mutate() {
    const int i = s_.NomletCollection.indexOf(s_.NetworkCreatureName);
    if (i != 0) {
        try {
            _NomClass& c = *s_.NomletCollection.Item(i);
            c.setMutaValue(2);
            c.Mutazioni(s_.SensiCollection);
        } catch (const std::exception&) {
            // the refresh shows what the network became
        }
    }
    clearSurface();
    refresh();
}

void BrainControl::refresh() {
    const auto& pop = s_.NomletCollection;
    int i = pop.indexOf(s_.NetworkCreatureName);
    if (i == 0) {
        // Without creatures there is nothing to switch to: the view stays.
        if (pop.isEmpty()) return;
        i = 1;
        s_.NetworkCreatureName = pop.Item(1) ? pop.Item(1)->name() : QString();
        emit listRefilled();
    }
    const std::shared_ptr<_NomClass> creature = pop.Item(i);
    if (!creature) return;
    NetworkPicture pic;
    try {
        pic = NetworkPicture::of(*creature, s_.SensiCollection.Count(), kWidth, kHeight);
    } catch (const std::exception&) {
        return;  // a network that cannot be read leaves the view as it was
    }

    clearSurface();
    if (s_.GraphicsOn == 1) {
        try {
            const auto& palette = SimulationLoop::palette();
            const int k = std::min(static_cast<int>(draw() * 16), 15);
            s_.arena.circle(creature->Xpos() - 1, creature->Ypos() - 1, kMarkRadius,
                            palette[static_cast<size_t>(k)]);
            emit arenaMarked();
        } catch (const std::exception&) {
            // the network is drawn all the same
        }
    }
    picture_ = std::move(pic);
    picture_.paint(surface_);
    emit refreshed();
}

QStringList BrainControl::sortedNames() const {
    QStringList names;
    for (const auto& c : s_.NomletCollection)
        if (c) names << c->name();
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

}  // namespace zo
