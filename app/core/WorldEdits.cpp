/*
 * Records world edits for undo and redo by taking snapshots of chosen parts (collection
 * membership, plug-in settings, creature states, comment, background) before and after a change,
 * and pushing the pair onto a QUndoStack. WorldSnapshot::take copies those parts and restore
 * writes them back; Command replays either side through WorldEdits::restoreFrom. Recording happens
 * only while the world is paused and has creatures; otherwise an edit only marks the world as run
 * and announces it. Settings changed outside any edit are caught by checkPluginSettings, which
 * compares them with those last seen and pushes one edit per changed plug-in.
 */
#include "WorldEdits.h"

#include <QUndoCommand>
#include <utility>

#include "creature/NomClass.h"
#include "zo/CarryOn.h"

namespace zo {

namespace {

// False when the plug-in failed to give its settings: what it wrote before
// failing is no state to compare or to put back.
template <typename Plugin, typename Save>
bool takeSettings(const std::shared_ptr<Plugin>& p, StateArray& out, Save save) {
    out.resetForSave();
    // carryOn's result becomes the whole flag: a plug-in whose save failed is skipped both by
    // restore and by the settings check.
    return carryOn("taking a plug-in's settings", [&] { save(*p, out); });
}

bool sameSettings(const StateArray& a, const StateArray& b) {
    // Starts at kLower + 1, so a difference in slot kLower alone counts as no change.
    for (int i = StateArray::kLower + 1; i <= StateArray::kUpper; ++i)
        if (!(a[i] == b[i])) return false;
    return true;
}

}  // namespace

// take fills only one of the three pointers; that object's address identifies the plug-in when
// snapshots taken at different times are matched.
const void* WorldSnapshot::PluginState::identity() const {
    if (sense) return sense.get();
    if (object) return object.get();
    return law.get();
}

WorldSnapshot WorldSnapshot::take(const SimulationState& s, const WorldParts& parts) {
    WorldSnapshot w;
    // Marks the snapshot as taken even when no part is asked for, which sets it apart from a
    // default-constructed one such as a dropped seen_.
    w.taken_ = true;
    if (parts.membership) {
        w.creatures_ = s.creatures.collection();
        w.senses_ = s.SensiCollection;
        w.objects_ = s.OggettiCollection;
        w.laws_ = s.LeggiCollection;
    }
    if (parts.pluginStates) {
        w.pluginsTaken_ = true;
        // slot is a pointer to member that picks law, object or sense; save wraps the type's own
        // save call, GSave for laws and Gsave for the others.
        auto takeAll = [&w](const auto& collection, auto slot, auto save) {
            for (const auto& p : collection) {
                if (!p) continue;
                PluginState st;
                st.*slot = p;
                st.whole = takeSettings(p, st.settings, save);
                w.plugins_.push_back(std::move(st));
            }
        };
        takeAll(s.LeggiCollection, &PluginState::law,
                [](_EstensioneLeggi& l, StateArray& a) { l.GSave(a); });
        takeAll(s.OggettiCollection, &PluginState::object,
                [](_EstensioneOggetti& o, StateArray& a) { o.Gsave(a); });
        takeAll(s.SensiCollection, &PluginState::sense,
                [](_EstensioneSensi& o, StateArray& a) { o.Gsave(a); });
    }
    auto takeCreature = [&w](const std::shared_ptr<_NomClass>& c) {
        if (!c) return;
        CreatureState st;
        st.live = c;
        // A full NomClass is copied whole; any other _NomClass keeps only Energia, Xpos, Ypos,
        // Xstep, Ystep, Ncelle and BmpImage, read through its accessors.
        if (const auto* whole = dynamic_cast<const NomClass*>(c.get())) {
            st.whole = std::make_shared<NomClass>(*whole);
        } else {
            st.energia = c->Energia();
            st.xpos = c->Xpos();
            st.ypos = c->Ypos();
            st.xstep = c->Xstep();
            st.ystep = c->Ystep();
            st.ncelle = c->Ncelle();
            st.picture = c->BmpImage();
        }
        w.creatureStates_.push_back(std::move(st));
    };
    // parts.creatures lets record take the same creatures after a change, even one that has left
    // the population since.
    if (parts.allCreatures)
        for (const auto& c : s.creatures) takeCreature(c);
    else
        for (const auto& c : parts.creatures) takeCreature(c);
    if (parts.comment) w.comment_ = s.CommentText;
    if (parts.background)
        w.background_ = Background{s.arena.backgroundColour(), s.arena.backgroundPicture(),
                                   s.BackgroundTexture};
    return w;
}

void WorldSnapshot::restore(SimulationState& s) const {
    // Only the parts that were taken hold values; an absent part leaves that part of the world as
    // it is.
    if (creatures_) s.creatures.collection() = *creatures_;
    if (senses_) s.SensiCollection = *senses_;
    if (objects_) s.OggettiCollection = *objects_;
    if (laws_) s.LeggiCollection = *laws_;
    for (const PluginState& p : plugins_) {
        if (!p.whole) continue;
        // Loaded from a copy because restore is const and the same snapshot must serve every later
        // undo or redo.
        StateArray a = p.settings;
        carryOn("restoring a plug-in's settings", [&] {
            if (p.law)
                p.law->GLoad(a);
            else if (p.object)
                p.object->Gload(a);
            else if (p.sense)
                p.sense->Gload(a);
        });
    }
    for (const CreatureState& c : creatureStates_) {
        if (c.whole) {
            // A whole copy goes back only when the live creature is still a NomClass; copyFrom
            // writes into that object, so pointers to it held elsewhere see the restored state.
            if (auto* live = dynamic_cast<NomClass*>(c.live.get())) live->copyFrom(*c.whole);
            continue;
        }
        carryOn("restoring a creature", [&] {
            c.live->setEnergia(c.energia);
            c.live->setXpos(c.xpos);
            c.live->setYpos(c.ypos);
            c.live->setXstep(c.xstep);
            c.live->setYstep(c.ystep);
            c.live->setNcelle(c.ncelle);
            c.live->setBmpImage(c.picture);
        });
    }
    // The signal fires only when the text really differs, so an undo that leaves the comment alone
    // does not reset the editor.
    if (comment_ && s.CommentText != *comment_) {
        s.CommentText = *comment_;
        emit s.commentReplaced(s.CommentText);
    }
    if (background_) {
        s.arena.setBackgroundPicture(background_->picture);
        s.arena.setBackgroundColour(background_->colour);
        s.BackgroundTexture = background_->texture;
    }
}

// One entry of the history: the world's parts before and after an edit.
class WorldEdits::Command : public QUndoCommand {
  public:
    Command(WorldEdits& owner, const QString& text, WorldSnapshot before, WorldSnapshot after,
            quintptr key)
        : QUndoCommand(text),
          owner_(owner),
          before_(std::move(before)),
          after_(std::move(after)),
          key_(key) {}

    void undo() override { owner_.restoreFrom(before_); }
    void redo() override {
        // Pushing runs redo once: the edit is already in the world then.
        if (applied_) {
            applied_ = false;
            return;
        }
        owner_.restoreFrom(after_);
    }
    // Qt never merges commands whose id is -1; with a nonzero key every command reports 1, and
    // mergeWith then demands the same key and text.
    int id() const override { return key_ == 0 ? -1 : 1; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* o = static_cast<const Command*>(other);
        if (o->key_ != key_ || o->text() != text()) return false;
        // The older before_ is kept and the newer after_ taken, so three settings changes of one
        // plug-in in a row undo as one step back to the state before the first.
        after_ = o->after_;
        return true;
    }

  private:
    WorldEdits& owner_;
    WorldSnapshot before_, after_;
    quintptr key_;
    bool applied_ = true;
};

QString WorldEdits::name(const char* source, const QString& argument) {
    const QString text = QCoreApplication::translate("Edit", source);
    // A null argument is applied only when the text has a %1, which arg then fills with an empty
    // string.
    return argument.isNull() && !text.contains(QLatin1String("%1")) ? text : text.arg(argument);
}

WorldEdits::WorldEdits(SimulationState& state, QObject* parent) : QObject(parent), s_(state) {
    // At most 200 entries are kept; pushing more drops the oldest.
    stack_.setUndoLimit(200);
    connect(&stack_, &QUndoStack::cleanChanged, this, [this] { modifiedMaybeChanged(); });
}

WorldEdits::~WorldEdits() {
    // The history clears as it goes, after the settings seen are gone: no
    // one may hear of it.
    stack_.blockSignals(true);
}

bool WorldEdits::recording() const {
    return s_.isPaused() && !s_.creatures.isEmpty();
}

bool WorldEdits::applyChange(const QString& text, const WorldParts& parts,
                             const std::function<bool()>& change, quintptr mergeKey) {
    // Settings changed in a dialog before this edit are an edit of their own.
    checkPluginSettings();
    if (!recording()) {
        // While not recording, a change that returns false is neither marked nor announced.
        if (!change()) return false;
        markRan();
        announce();
        return true;
    }
    WorldSnapshot before = WorldSnapshot::take(s_, parts);
    // A failed change discards the before snapshot and records nothing.
    if (!change()) return false;
    record(text, std::move(before), mergeKey);
    return true;
}

void WorldEdits::record(const QString& text, WorldSnapshot before, quintptr mergeKey) {
    // Writes made while a snapshot is being restored, such as a view echoing the text it was
    // given, are no new edit.
    if (restoring_) return;
    if (!recording()) {
        markRan();
        announce();
        return;
    }
    // The same parts again, now.
    WorldParts parts;
    // after must cover the same parts as before, so the flags are read from which parts before
    // holds, and the creatures from its live pointers.
    parts.membership = before.creatures_.has_value();
    parts.pluginStates = before.pluginsTaken_;
    for (const auto& c : before.creatureStates_) parts.creatures.push_back(c.live);
    parts.comment = before.comment_.has_value();
    parts.background = before.background_.has_value();
    WorldSnapshot after = WorldSnapshot::take(s_, parts);
    // Pushing tells the views, which may check the settings again: what
    // they find now is this edit's, not one of its own.
    seen_ = WorldSnapshot();
    stack_.push(new Command(*this, text, std::move(before), std::move(after), mergeKey));
    announce();
}

void WorldEdits::restoreFrom(const WorldSnapshot& snapshot) {
    // Views that follow the world (the comment editor) may write back what
    // they are given: that is no edit of its own.
    restoring_ = true;
    snapshot.restore(s_);
    restoring_ = false;
    // The next check takes a fresh baseline instead of reporting the restored settings as a
    // change.
    seen_ = WorldSnapshot();
    announce();
}

void WorldEdits::undo() {
    // Pending dialog settings are pushed first, so they are undone before any older edit.
    if (!recording()) return;
    checkPluginSettings();
    stack_.undo();
}

void WorldEdits::redo() {
    if (!recording()) return;
    checkPluginSettings();
    stack_.redo();
}

void WorldEdits::setSaved() {
    checkPluginSettings();
    // Clearing ran_ and setting the clean point lets modifiedMaybeChanged report the world as
    // unmodified.
    ran_ = false;
    stack_.setClean();
    modifiedMaybeChanged();
}

void WorldEdits::reset() {
    ran_ = false;
    stack_.clear();
    seen_ = WorldSnapshot();
    modifiedMaybeChanged();
}

void WorldEdits::closeHistory() {
    checkPluginSettings();
    if (stack_.count() == 0) return;
    // When the stack was away from its clean point, ran_ keeps that unsaved state once the stack
    // is cleared.
    if (!stack_.isClean()) ran_ = true;
    stack_.clear();
    seen_ = WorldSnapshot();
    modifiedMaybeChanged();
}

void WorldEdits::markRan() {
    if (ran_) return;
    ran_ = true;
    modifiedMaybeChanged();
}

void WorldEdits::checkPluginSettings() {
    if (checking_) return;
    // While not recording, or while DragObject is not -1, the baseline is dropped, so settings
    // changed meanwhile are never reported as an edit.
    if (!recording() || s_.DragObject != -1) {
        seen_ = WorldSnapshot();
        return;
    }
    WorldParts parts;
    parts.pluginStates = true;
    WorldSnapshot now = WorldSnapshot::take(s_, parts);
    // The first check only takes the baseline; nothing can differ yet.
    if (seen_.isEmpty()) {
        seen_ = std::move(now);
        return;
    }
    // Each push tells the views, which may come back here.
    checking_ = true;
    const WorldSnapshot was = std::exchange(seen_, now);
    // One edit per plug-in whose settings differ from those last seen.
    bool changed = false;
    for (const auto& p : now.plugins_) {
        const void* id = p.identity();
        const WorldSnapshot::PluginState* seen = nullptr;
        for (const auto& q : was.plugins_)
            if (q.identity() == id) seen = &q;
        // A plug-in not in the last snapshot, one whose save failed either time, or one with equal
        // settings gives no edit.
        if (!seen || !seen->whole || !p.whole || sameSettings(seen->settings, p.settings)) continue;
        WorldSnapshot before;
        before.taken_ = true;
        before.pluginsTaken_ = true;
        before.plugins_.push_back(*seen);
        WorldSnapshot after;
        after.taken_ = true;
        after.pluginsTaken_ = true;
        after.plugins_.push_back(p);
        QString plugin;
        // When naming fails, plugin stays empty and the edit is still named.
        carryOn("naming a plug-in", [&] {
            plugin = p.law ? p.law->Nome() : p.object ? p.object->Name() : p.sense->Nome();
        });
        // The key is the plug-in's address, so successive settings changes of one plug-in merge
        // into a single entry.
        stack_.push(new Command(*this, name(Names::kSettings, plugin), std::move(before),
                                std::move(after), reinterpret_cast<quintptr>(id)));
        changed = true;
    }
    checking_ = false;
    if (changed) announce();
}

void WorldEdits::announce() {
    emit edited();
    modifiedMaybeChanged();
}

void WorldEdits::modifiedMaybeChanged() {
    const bool m = isModified();
    // Emits only on a real change, compared with the last value sent.
    if (m == lastModified_) return;
    lastModified_ = m;
    emit modifiedChanged(m);
}

}  // namespace zo
