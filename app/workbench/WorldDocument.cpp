/*
 * Pairs a display name with the edit history; changed fires on a name change or whenever the
 * edits' modified state flips.
 */
#include "WorldDocument.h"

namespace zo {

WorldDocument::WorldDocument(SimulationState& state, QObject* parent)
    : QObject(parent), edits_(state) {
    connect(&edits_, &WorldEdits::modifiedChanged, this, &WorldDocument::changed);
}

void WorldDocument::setName(const QString& name) {
    // An empty name becomes kUntitled; an unchanged name emits nothing.
    const QString n = name.isEmpty() ? kUntitled : name;
    if (name_ == n) return;
    name_ = n;
    emit changed();
}

void WorldDocument::setOpened(const QString& name) {
    edits_.reset();
    setName(name);
}

void WorldDocument::setSaved(const QString& name) {
    edits_.setSaved();
    setName(name);
}

}  // namespace zo
