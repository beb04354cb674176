/*
 * Carries out the plug-in commands of the arena pop-up and the manager windows on the shared
 * SimulationState. It reads display names from the available and inserted collections and maps
 * 1-based slots to available entries and, through the catalogue, to their libraries. From those
 * libraries it makes new sense and object instances. Laws are never made anew: inserting a law
 * adds an available instance itself to the inserted collection. Object placement takes two calls,
 * because armPlacement stores the slot in the state and placeObject later reads it back.
 */
#include "PluginHost.h"

#include "app/core/WorldDrawing.h"
#include "zo/CarryOn.h"
#include "zo/Numeric.h"

namespace zo {

namespace {

// For example, "Lamp" and 3 give "Lamp  [3]", with two spaces before the bracket.
QString numbered(const QString& name, int n) {
    return name + QStringLiteral("  [") + QString::number(n) + QLatin1Char(']');
}

// A null entry gives an empty string instead of being skipped. The result therefore has one line
// per collection entry, so a list row maps back to a collection position.
template <typename C, typename Name>
QStringList names(const C& collection, Name name) {
    QStringList out;
    for (const auto& p : collection) {
        QString text;
        carryOn("plug-in host", [&] { text = p ? name(*p) : QString(); });
        out << text;
    }
    return out;
}

}  // namespace

PluginHost::PluginHost(SimulationState& state, PluginCatalogue& catalogue)
    : s_(state), catalogue_(catalogue) {}

QStringList PluginHost::availableNames(PluginKind kind) const {
    switch (kind) {
        case PluginKind::Sense:
            return names(s_.SensiDisponibili, [](const _EstensioneSensi& p) { return p.Nome(); });
        case PluginKind::Law:
            return names(s_.LeggiDisponibili, [](const _EstensioneLeggi& p) { return p.Nome(); });
        case PluginKind::Object:
            return names(s_.OggettiDisponibili,
                         [](const _EstensioneOggetti& p) { return p.Name(); });
    }
    return {};
}

QStringList PluginHost::insertedNames(PluginKind kind) const {
    switch (kind) {
        case PluginKind::Sense:
            return names(s_.SensiCollection, [](const _EstensioneSensi& p) { return p.Nome(); });
        case PluginKind::Law:
            return names(s_.LeggiCollection, [](const _EstensioneLeggi& p) { return p.Nome(); });
        case PluginKind::Object:
            return names(s_.OggettiCollection,
                         [](const _EstensioneOggetti& p) { return p.Name(); });
    }
    return {};
}

// Mixes kinds of text: library names for senses and objects, but display names for laws.
QStringList PluginHost::availableList() const {
    return names(s_.SensiDisponibili, [](const _EstensioneSensi& p) { return p.DllName(); }) +
           availableNames(PluginKind::Law) +
           names(s_.OggettiDisponibili, [](const _EstensioneOggetti& p) { return p.DllName(); });
}

QStringList PluginHost::notLoadedList() const {
    QStringList lines;
    for (const auto& f : catalogue_.failures())
        lines << QStringLiteral("%1 (%2)").arg(f.libraryName, f.reason);
    return lines;
}

PluginHost::Slot PluginHost::slotAt(PluginKind kind, int slot) const {
    Slot out;
    // Fills only the member of PluginInstance for this kind. A slot outside 1..Count() leaves
    // library, entry and caption all empty. A null entry sets the library but leaves the caption
    // empty.
    const auto take = [&](const auto& available, auto PluginInstance::*member, auto caption) {
        if (slot < 1 || slot > available.Count()) return;
        const auto& entry = available.Item(slot);
        out.available.*member = entry;
        out.library = catalogue_.libraryOf(kind, slot);
        if (entry) carryOn("plug-in host", [&] { out.caption = caption(*entry); });
    };
    switch (kind) {
        case PluginKind::Sense:
            take(s_.SensiDisponibili, &PluginInstance::sense,
                 [](const _EstensioneSensi& p) { return p.Nome(); });
            break;
        case PluginKind::Law:
            take(s_.LeggiDisponibili, &PluginInstance::law,
                 [](const _EstensioneLeggi& p) { return p.Nome(); });
            break;
        case PluginKind::Object:
            take(s_.OggettiDisponibili, &PluginInstance::object,
                 [](const _EstensioneOggetti& p) { return p.Name(); });
            break;
    }
    return out;
}

PluginInstance PluginHost::createFromSlot(PluginKind kind, int slot) {
    // A new instance needs the library behind the slot; the available entry itself is only used to
    // find it.
    const QString library = slotAt(kind, slot).library;
    if (library.isEmpty()) return {};
    PluginInstance made;
    carryOn("plug-in creation", [&] { made = catalogue_.create(kind, library); });
    return made;
}

bool PluginHost::insertLaw(int slot) {
    // No new instance is made; the available law is what gets inserted.
    const auto law = slotAt(PluginKind::Law, slot).available.law;
    if (!law) return false;
    s_.LeggiCollection.Add(law);
    carryOn("plug-in host", [&] {
        // The arena size is set before the properties call, so the law's dialog sees the current
        // arena.
        law->setArenaExtX(static_cast<int16_t>(s_.arena.width()));
        law->setArenaExtY(static_cast<int16_t>(s_.arena.height()));
    });
    carryOn("plug-in host", [&] { law->Proprietà(); });
    return true;
}

bool PluginHost::insertSense(int slot) {
    const auto sense = createFromSlot(PluginKind::Sense, slot).sense;
    if (!sense) return false;
    s_.SensiCollection.Add(sense);
    // Numbered after Add, so the count includes the new sense. With two senses already inserted it
    // becomes "[3]", whereas managerInsert would give "[2]".
    carryOn("plug-in host",
            [&] { sense->setNome(numbered(sense->Nome(), s_.SensiCollection.Count())); });
    carryOn("plug-in host",
            [&] { sense->proprietà(s_.creatures.collection(), s_.OggettiCollection); });
    return true;
}

bool PluginHost::armPlacement(int slot) {
    if (!slotAt(PluginKind::Object, slot).available.object) return false;
    // placeObject reads PlacementSlot back from the state, so the slot checked here is the one
    // used at the click.
    s_.PlacementArmed = 1;
    s_.PlacementSlot = static_cast<int16_t>(slot);
    return true;
}

bool PluginHost::placeObject(double x, double y) {
    // The slot is re-read at the click. If that slot no longer yields an object, nothing is
    // placed.
    const auto object = createFromSlot(PluginKind::Object, s_.PlacementSlot).object;
    if (!object) return false;
    s_.OggettiCollection.Add(object);
    carryOn("plug-in host", [&] {
        object->setMouseX(toInt16(x));
        object->setMouseY(toInt16(y));
    });
    // Numbered after Add, like insertSense: the first object in an empty collection is "[1]".
    carryOn("plug-in host",
            [&] { object->setName(numbered(object->Name(), s_.OggettiCollection.Count())); });

    // Redraws at once so the new object appears without waiting for another draw.
    drawWorld(s_, s_.arena);
    return true;
}

bool PluginHost::managerInsert(PluginKind kind, int slot) {
    switch (kind) {
        case PluginKind::Sense: {
            const auto sense = createFromSlot(kind, slot).sense;
            if (!sense) return false;
            // Counted before Add: the first sense in an empty collection is named "[0]".
            const int n = s_.SensiCollection.Count();
            carryOn("plug-in host", [&] { sense->setNome(numbered(sense->Nome(), n)); });
            s_.SensiCollection.Add(sense);
            return true;
        }
        case PluginKind::Object: {
            const auto object = createFromSlot(kind, slot).object;
            if (!object) return false;
            const int n = s_.OggettiCollection.Count();
            carryOn("plug-in host", [&] { object->setName(numbered(object->Name(), n)); });
            s_.OggettiCollection.Add(object);
            return true;
        }
        case PluginKind::Law: {
            // By the slot's caption, which is the law's key.
            const Slot law = slotAt(kind, slot);
            if (!law.available.law) return false;
            // The caption is used as the key into the available laws. An index of 0 is treated as
            // not found.
            const int k = s_.LeggiDisponibili.indexOf(law.caption);
            if (k == 0) return false;
            s_.LeggiCollection.Add(s_.LeggiDisponibili.Item(k));
            return true;
        }
    }
    return false;
}

void PluginHost::properties(PluginKind kind, int line) {
    // line is a 0-based list row and k the matching 1-based collection position. For example, row
    // 0 is Item(1).
    if (line < 0) return;
    const int k = line + 1;
    switch (kind) {
        case PluginKind::Sense:
            if (k <= s_.SensiCollection.Count())
                if (const auto& p = s_.SensiCollection.Item(k))
                    carryOn("plug-in host",
                            [&] { p->proprietà(s_.creatures.collection(), s_.OggettiCollection); });
            break;
        case PluginKind::Object:
            if (k <= s_.OggettiCollection.Count())
                if (const auto& p = s_.OggettiCollection.Item(k))
                    carryOn("plug-in host", [&] { p->proprietà(); });
            break;
        case PluginKind::Law: {
            // The law's row text is looked up by name among the available laws, and that available
            // instance gets the properties call.
            const QStringList lines = insertedNames(kind);
            if (line >= lines.size()) break;
            const int a = s_.LeggiDisponibili.indexOf(lines[line]);
            if (a != 0)
                if (const auto& p = s_.LeggiDisponibili.Item(a))
                    carryOn("plug-in host", [&] { p->Proprietà(); });
            break;
        }
    }
}

void PluginHost::remove(PluginKind kind, int line) {
    if (line < 0) return;
    const int k = line + 1;
    switch (kind) {
        case PluginKind::Sense:
            // A row past the end is ignored, as is a negative row above.
            if (k <= s_.SensiCollection.Count()) s_.SensiCollection.Remove(k);
            break;
        case PluginKind::Law:
            if (k <= s_.LeggiCollection.Count()) s_.LeggiCollection.Remove(k);
            break;
        case PluginKind::Object:
            if (k <= s_.OggettiCollection.Count()) s_.OggettiCollection.Remove(k);
            break;
    }
}

void PluginHost::removeAll(PluginKind kind) {
    switch (kind) {
        case PluginKind::Sense:
            // Assigns a fresh, empty collection instead of removing entries one by one.
            s_.SensiCollection = ::SensiCollection();
            break;
        case PluginKind::Law:
            s_.LeggiCollection = ::LeggiCollection();
            break;
        case PluginKind::Object:
            s_.OggettiCollection = ::OggettiCollection();
            break;
    }
}

}  // namespace zo
