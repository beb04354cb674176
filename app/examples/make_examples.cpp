// Builds the example simulations shipped in the program's Example folder.
//
// Each example is a world set up from the real plug-in libraries of a
// program folder, seeded with a fixed random seed and run for a while
// without a window, so that its population has already evolved when the
// user opens it. Usage (see README.md):
//
//   zo_make_examples <program folder> <output folder> [name...]
//
// With names (Bussola, Visiva, Predatori, Riconosci) only those are built.
#include <QApplication>
#include <QDir>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "EstensioniLeggi.h"
#include "EstensioniOggetti.h"
#include "EstensioniSensi.h"
#include "app/core/Population.h"
#include "app/core/SimulationLoop.h"
#include "app/core/SimulationState.h"
#include "app/host/PluginCatalogue.h"
#include "app/persistence/FileCommands.h"
#include "app/persistence/WorldFile.h"
#include "zo/Random.h"

namespace {

using zo::PluginKind;

// Settings handed to a plug-in as a restore does: elements 1.. as texts,
// over what the plug-in saves by default.
using Settings = std::vector<std::pair<int, QString>>;

// One object of a recipe: the plug-in library it is created from, its arena position (cast to
// int16 when set), and the elements written over its saved defaults after it is placed and named.
struct Placed {
    QString library;
    int x = 0, y = 0;
    Settings settings;
};

// Everything build() needs for one example: the seed goes to zo::Random before anything is
// created, creatures and ncelle go to seedPopulation, and cycles is the length of the unwatched
// run between the two watch windows.
struct Recipe {
    QString name;  // the file is name + ".zos"
    QString comment;
    uint64_t seed = 0;
    int creatures = 60;
    int ncelle = 40;
    std::vector<std::pair<QString, Settings>> senses;
    std::vector<Placed> objects;
    std::pair<QString, Settings> law;
    int cycles = 0;
    // Objects whose servings are counted to show the population at work.
    QStringList counted;
};

// The examples. The senses come first, so that new creatures can wire
// their sense cells to them.
std::vector<Recipe> recipes() {
    std::vector<Recipe> list;

    // Settings 1 and 2 of the compass are given here; its setting 3 is filled in later by build()
    // with the first object's name, once the objects exist.
    Recipe bussola;
    bussola.name = QStringLiteral("Bussola");
    bussola.comment = QStringLiteral(
        "Esempio: la bussola. Ogni creatura ha la locomozione e una bussola puntata sulla pizza "
        "(oggetto 1). Quando la pizza è finita salta in un altro punto: le creature che "
        "seguono la bussola la raggiungono per prime e la legge di selezione le premia.");
    bussola.seed = 1001;
    bussola.senses = {{QStringLiteral("Talbrino_Moto"), {}},
                      {QStringLiteral("Talbrino_Bussola2D"), {{1, "1"}, {2, "1"}}}};
    bussola.objects = {{QStringLiteral("Talbrino_Cibo"), 330, 110, {}}};
    bussola.law = {QStringLiteral("Talbrino_Incrocio"), {{1, "600"}}};
    bussola.cycles = 60000;
    bussola.counted = {QStringLiteral("Talbrino_Cibo")};
    list.push_back(bussola);

    Recipe visiva;
    visiva.name = QStringLiteral("Visiva");
    visiva.comment = QStringLiteral(
        "Esempio: la percezione visiva. Tre pizze buone e tre cattive; le creature vedono gli "
        "oggetti vicini e ne leggono il tipo: così imparano a mangiare le buone e a stare "
        "lontane dalle cattive.");
    visiva.seed = 2002;
    visiva.senses = {{QStringLiteral("Talbrino_Moto"), {}}, {QStringLiteral("Talbrino_Vista"), {}}};
    // Both food and poison are counted, so the report shows how often each kind is eaten at the
    // start and at the end.
    visiva.objects = {{QStringLiteral("Talbrino_Cibo"), 90, 80, {}},
                      {QStringLiteral("Talbrino_Cibo"), 360, 120, {}},
                      {QStringLiteral("Talbrino_Cibo"), 200, 320, {}},
                      {QStringLiteral("Talbrino_Veleno"), 130, 200, {}},
                      {QStringLiteral("Talbrino_Veleno"), 300, 60, {}},
                      {QStringLiteral("Talbrino_Veleno"), 380, 300, {}}};
    visiva.law = {QStringLiteral("Talbrino_Incrocio"), {{1, "600"}}};
    visiva.cycles = 60000;
    visiva.counted = {QStringLiteral("Talbrino_Cibo"), QStringLiteral("Talbrino_Veleno")};
    list.push_back(visiva);

    Recipe predatori;
    predatori.name = QStringLiteral("Predatori");
    predatori.comment = QStringLiteral(
        "Esempio: i predatori. Due predatori vagano nell'arena e tolgono energia a chi toccano; "
        "le creature vedono gli oggetti e cercano le pizze stando lontane dai predatori.");
    predatori.seed = 3003;
    predatori.senses = {{QStringLiteral("Talbrino_Moto"), {}},
                        {QStringLiteral("Talbrino_Vista"), {}}};
    // The hunters are placed but not counted: they move on their own, and a moving counted object
    // would be taken as a serving eaten.
    predatori.objects = {{QStringLiteral("Talbrino_Cibo"), 110, 100, {}},
                         {QStringLiteral("Talbrino_Cibo"), 340, 290, {}},
                         {QStringLiteral("Talbrino_Cacciatore"), 380, 80, {}},
                         {QStringLiteral("Talbrino_Cacciatore"), 80, 320, {}}};
    predatori.law = {QStringLiteral("Talbrino_Migliori"), {{1, "600"}}};
    predatori.cycles = 60000;
    predatori.counted = {QStringLiteral("Talbrino_Cibo")};
    list.push_back(predatori);

    Recipe riconosci;
    riconosci.name = QStringLiteral("Riconosci");
    riconosci.comment = QStringLiteral(
        "Esempio: il riconoscimento. Le creature sentono le altre vicine con il rilevatore e "
        "possono colpirle con il laser: chi colpisce guadagna energia e chi è colpito la "
        "perde. Una pizza tiene in vita il gruppo.");
    riconosci.seed = 4004;
    // This is the only recipe with Talbrino_Raggio, the sense countShots looks for, so only its
    // report carries the laser line.
    riconosci.senses = {{QStringLiteral("Talbrino_Moto"), {}},
                        {QStringLiteral("Talbrino_Radar"), {}},
                        {QStringLiteral("Talbrino_Raggio"), {}}};
    riconosci.objects = {{QStringLiteral("Talbrino_Cibo"), 230, 200, {}}};
    riconosci.law = {QStringLiteral("Talbrino_Incrocio"), {{1, "600"}}};
    riconosci.cycles = 60000;
    riconosci.counted = {QStringLiteral("Talbrino_Cibo")};
    list.push_back(riconosci);
    // main builds the recipes in this order.
    return list;
}

class Builder {
  public:
    // discover fills the state's lists of available senses, laws and objects from the program
    // folder; a library that cannot be loaded is only printed to stderr by the callback, and a
    // recipe that names a library create() cannot make fails later through missing().
    Builder(const QString& programDir) : catalogue_(programDir) {
        catalogue_.discover(s_.SensiDisponibili, s_.LeggiDisponibili, s_.OggettiDisponibili,
                            [](const zo::PluginCatalogue::Failure& f) {
                                std::fprintf(stderr, "cannot load %s: %s\n",
                                             qPrintable(f.libraryName), qPrintable(f.reason));
                            });
    }

    // Builds and evolves one example; the world is left in the state.
    bool build(const Recipe& r) {
        // A comment is read back up to its first comma or line break.
        if (r.comment.contains(u',') || r.comment.contains(u'\n')) {
            // Checked before the state is touched, so a refused recipe leaves the previous world
            // as it was.
            std::fprintf(stderr, "the comment of %s would not read back whole\n",
                         qPrintable(r.name));
            return false;
        }
        // Seeded first, so that every random draw after it in this build starts from the recipe's
        // own seed.
        zo::Random::instance().setSeed(r.seed);
        // One Builder builds every recipe in turn from main, so each build starts by clearing what
        // the previous one left.
        s_.clearsub();
        frame_.setOuterSize(7140, 6170);
        s_.CommentText = r.comment;

        // Senses are named after they are added, using the collection's count: the first gets "
        // [1]", the second "  [2]", so the number is the sense's 1-based index that usersOf later
        // looks for.
        for (const auto& [library, settings] : r.senses) {
            auto sense = catalogue_.create(PluginKind::Sense, library).sense;
            if (!sense) return missing(library);
            restore(
                settings, [&](StateArray& a) { sense->Gsave(a); },
                [&](StateArray& a) { sense->Gload(a); });
            s_.SensiCollection.Add(sense);
            sense->setNome(numbered(sense->Nome(), s_.SensiCollection.Count()));
        }
        // Each object is added, placed, numbered like the senses, and only then given its recipe
        // settings.
        for (const Placed& p : r.objects) {
            auto object = catalogue_.create(PluginKind::Object, p.library).object;
            if (!object) return missing(p.library);
            s_.OggettiCollection.Add(object);
            object->setMouseX(static_cast<int16_t>(p.x));
            object->setMouseY(static_cast<int16_t>(p.y));
            object->setName(numbered(object->Name(), s_.OggettiCollection.Count()));
            restore(
                p.settings, [&](StateArray& a) { object->Gsave(a); },
                [&](StateArray& a) { object->Gload(a); });
        }
        // The compass points at the first object: tell it its name too.
        for (const auto& sense : s_.SensiCollection)
            if (sense->DllName() == QStringLiteral("Talbrino_Bussola2D") &&
                !s_.OggettiCollection.isEmpty())
                restore(
                    {{3, s_.OggettiCollection.Item(1)->Name()}},
                    [&](StateArray& a) { sense->Gsave(a); },
                    [&](StateArray& a) { sense->Gload(a); });

        // The law is not created but picked from the available list by library name, scanning
        // indices 1..Count; if two entries share the library, the last one wins, and that same
        // shared object is what goes into LeggiCollection.
        const QString lawLibrary = r.law.first;
        std::shared_ptr<_EstensioneLeggi> law;
        for (int i = 1; i <= s_.LeggiDisponibili.Count(); ++i)
            if (catalogue_.libraryOf(PluginKind::Law, i) == lawLibrary)
                law = s_.LeggiDisponibili.Item(i);
        if (!law) return missing(lawLibrary);
        restore(
            r.law.second, [&](StateArray& a) { law->GSave(a); },
            [&](StateArray& a) { law->GLoad(a); });
        s_.LeggiCollection.Add(law);

        // The population is seeded only after senses, objects and law are in place.
        zo::population::seedPopulation(s_, {r.creatures, r.ncelle});
        zo::SimulationLoop loop(s_, zo::SimulationLoop::Drive::Manual);
        loop.enter();
        s_.setGraphics(false);
        s_.PauseTag.clear();

        // Both watch windows run graphics on and count toward the total reported: with 60000
        // cycles the report says 60000 + 2 × 5000 + 1 = 70001, the 1 being the drawn cycle below.
        const int window = 5000;
        const Watch before = watch(loop, r.counted, window);
        loop.runCycles(r.cycles);
        const Watch after = watch(loop, r.counted, window);
        s_.setGraphics(true);
        loop.runCycles(1);  // one cycle drawn, as a world just opened

        QTextStream report(stdout);
        report << r.name << ": " << s_.creatures.count() << " creatures, "
               << r.cycles + 2 * window + 1 << " cycles.";
        for (int k = 0; k < r.counted.size(); ++k)
            report << " " << r.counted[k] << " servings eaten in " << window
                   << " cycles: " << before.eaten[k] << " at first, " << after.eaten[k]
                   << " at the end.";
        // Percentage of shots with a creature in the beam, 0 when nothing was fired, so there is
        // no division by zero: 40 shots and 10 hits give 25.
        auto share = [](const Watch& w) { return w.shots ? 100.0 * w.hits / w.shots : 0.0; };
        // Only recipes whose laser fired in either window print this part.
        if (before.shots + after.shots > 0)
            report << " Laser shots in " << window << " cycles: " << before.shots << " ("
                   << share(before) << "% on a creature) at first, " << after.shots << " ("
                   << share(after) << "% on a creature) at the end.";
        report << " Creatures using";
        // k runs over the same 1-based sense indices the names were numbered with.
        for (int k = 1; k <= s_.SensiCollection.Count(); ++k)
            report << (k > 1 ? "," : "") << " " << s_.SensiCollection.Item(k)->DllName() << ": "
                   << usersOf(k);
        report << ".\n";
        return true;
    }

    bool save(const QString& path) {
        // The frame's outer size set in build() is written with the world.
        return zo::saveWhole(path, zo::writeWorld(s_, frame_, zo::WorldFileKind::Simulation));
    }

  private:
    // For example "Cibo" and 2 give "Cibo  [2]", with two spaces before the bracket.
    static QString numbered(const QString& name, int n) {
        return name + QStringLiteral("  [") + QString::number(n) + u']';
    }
    // Returns false so that build() can end with return missing(...).
    static bool missing(const QString& library) {
        std::fprintf(stderr, "the library %s is not in the program folder\n", qPrintable(library));
        return false;
    }
    // The plug-in's own settings, with some elements replaced, restored.
    static void restore(const Settings& settings, const std::function<void(StateArray&)>& save,
                        const std::function<void(StateArray&)>& load) {
        // With nothing to replace, the plug-in keeps its own state untouched.
        if (settings.empty()) return;
        // The plug-in's current state is saved, every element 1..kUpper is turned to text, only
        // the listed indices are overwritten, and the whole text array is loaded back; for the
        // compass {{1,"1"},{2,"1"}} elements 1 and 2 change and all others keep their saved
        // values.
        StateArray a;
        a.resetForSave();
        save(a);
        StateArray texts;
        for (int i = 1; i <= StateArray::kUpper; ++i) texts[i] = VARIANT(a[i].toText());
        for (const auto& [index, value] : settings) texts[index] = VARIANT(value);
        load(texts);
    }

    // What one watch window saw; eaten is indexed like the counted list it was given.
    struct Watch {
        std::vector<int> eaten;  // servings of each counted library
        long shots = 0;          // laser beams fired
        long hits = 0;           // beams with another creature in them
    };

    // Laser beams queued in this cycle's network steps, still unread by the
    // loop at its yield: each beam starts at its shooter, so a creature
    // other than one at the start within the beam's window was hit.
    void countShots(Watch& w) {
        for (const auto& sense : s_.SensiCollection) {
            if (sense->DllName() != QStringLiteral("Talbrino_Raggio")) continue;
            const int n = sense->NumImage();
            // No beams were fired in this cycle by this sense.
            if (n < 1) continue;
            ImageArray beams(n);
            sense->GetImage(beams);
            for (int k = 1; k <= n; ++k) {
                const zo::Picture p = beams(k, 0).toPicture();
                const int x = beams(k, 1).toInt16(), y = beams(k, 2).toInt16();
                // A beam whose picture is narrower than tall is vertical; a missing picture counts
                // as horizontal.
                const bool vertical = p && p->width() < p->height();
                auto at = [&](int ax, int ay) {
                    for (const auto& c : s_.creatures)
                        if (c->Xpos() == ax && c->Ypos() == ay) return true;
                    return false;
                };
                // Down and right start at the shooter; up and left end there.
                int sx = x, sy = y, dx = 0, dy = 0;
                if (vertical) {
                    dy = 1;
                    // If no creature sits at the picture's corner but one sits 20 below it, the
                    // beam ends at its shooter: with the shooter at (100,120) and the picture at
                    // (100,100), the scan starts at y = 120 going up.
                    if (!at(x, y) && at(x, y + 20)) sy = y + 20, dy = -1;
                } else {
                    dx = 1;
                    if (!at(x, y) && at(x + 20, y)) sx = x + 20, dx = -1;
                }
                bool hit = false;
                // A creature is hit when it lies 1 to 22 along the beam from the start and at most
                // 9 across it; along 0 is the shooter itself, so it never counts. With sx=100,
                // dx=1, a creature at (115,104) is 15 along and 4 across: a hit.
                for (const auto& c : s_.creatures) {
                    const int along = dx != 0 ? (c->Xpos() - sx) * dx : (c->Ypos() - sy) * dy;
                    const int across = dx != 0 ? c->Ypos() - sy : c->Xpos() - sx;
                    if (along >= 1 && along <= 22 && std::abs(across) <= 9) hit = true;
                }
                // Each beam is one shot, and the bool adds at most 1 hit.
                ++w.shots;
                w.hits += hit;
            }
        }
    }

    // What the population does in the next n cycles, drawn as on screen.
    Watch watch(zo::SimulationLoop& loop, const QStringList& libraries, int n) {
        Watch w;
        w.eaten.assign(static_cast<size_t>(libraries.size()), 0);
        std::vector<int>& eaten = w.eaten;
        s_.setGraphics(true);  // the loop then yields after every cycle's network steps
        // The handle is kept so that only this connection is removed at the end of the window.
        const auto shots =
            QObject::connect(&loop, &zo::SimulationLoop::yielded, [&] { countShots(w); });
        // Snapshot of every object's position, in collection order.
        auto positions = [&] {
            std::vector<std::pair<int, int>> p;
            for (const auto& o : s_.OggettiCollection) p.emplace_back(o->MouseX(), o->MouseY());
            return p;
        };
        auto at = positions();
        // A counted object that moves between two consecutive cycles counts as one serving eaten.
        for (int i = 0; i < n; ++i) {
            loop.runCycles(1);
            const auto now = positions();
            // Bounded by both the collection and the earlier snapshot, so an object added during
            // the cycle is never compared with an entry that does not exist.
            for (int k = 1; k <= s_.OggettiCollection.Count() && k <= static_cast<int>(at.size());
                 ++k) {
                // Libraries not in the list give -1 and are skipped, which is how moving hunters
                // stay out of the counts.
                const auto j = libraries.indexOf(s_.OggettiCollection.Item(k)->DllName());
                if (j >= 0 && now[static_cast<size_t>(k - 1)] != at[static_cast<size_t>(k - 1)])
                    ++eaten[static_cast<size_t>(j)];
            }
            at = now;
        }
        QObject::disconnect(shots);
        // Graphics go back off, as the unwatched run after this expects.
        s_.setGraphics(false);
        return w;
    }

    // Creatures whose network has a cell of sense number k.
    int usersOf(int k) {
        int users = 0;
        for (const auto& c : s_.creatures) {
            // Sized 0..Ncelle, with a negative count clamped to 0 so the array is never given a
            // negative bound.
            DnaArray genome(0, std::max<int>(c->Ncelle(), 0));
            c->TakeDna(genome);
            // A creature counts once for sense k if any cell's row 0 is at least 10 and its row 1
            // equals k; the break stops further matches from counting it again.
            for (int m = 0; m <= c->Ncelle(); ++m)
                if (genome(0, m) >= 10 && genome(1, m) == k) {
                    ++users;
                    break;
                }
        }
        return users;
    }

    zo::SimulationState s_;
    // Declared after s_ so that the state exists when the frame is built from it.
    zo::HeadlessArenaFrame frame_{s_};
    zo::PluginCatalogue catalogue_;
};

}  // namespace

int main(int argc, char** argv) {
    // Without a display the program falls back to the offscreen platform, unless the caller chose
    // one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Exit code 2 for bad usage, 1 when any example or folder fails.
    if (args.size() < 3) {
        std::fprintf(stderr,
                     "usage: zo_make_examples <program folder> <output folder> [name...]\n");
        return 2;
    }
    const QString programDir = args[1];
    const QDir out(args[2]);
    // Names after the two folders select recipes by exact match; an unknown name builds nothing
    // and is not reported.
    const QStringList only = args.mid(3);
    if (!out.exists() && !QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(out.path()));
        return 1;
    }
    Builder builder(programDir);
    int failures = 0;
    // A failing recipe is reported and counted, and the remaining recipes are still built.
    for (const Recipe& r : recipes()) {
        if (!only.isEmpty() && !only.contains(r.name)) continue;
        const QString path = out.filePath(r.name + QStringLiteral(".zos"));
        if (!builder.build(r) || !builder.save(path)) {
            std::fprintf(stderr, "%s not written\n", qPrintable(path));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
