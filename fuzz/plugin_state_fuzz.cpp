// Every plug-in library of the program folder restores its settings from the
// texts a file may bring. The input is one plug-in record as the files hold
// it: the library name (or a law's display name) and twelve items. A record
// naming no library picks one by its first byte.
//
// Whatever the plug-in took, it must then save settings that it takes back
// unchanged, show them in its property dialog, and keep working in a small
// world: its steps, pictures and images. A call may fail with an exception of the standard kind;
// anything else (a crash, a sanitizer report, another exception) is a finding.

#include <QCoreApplication>
#include <QImage>
#include <memory>
#include <vector>

#include "EstensioniLeggi.h"
#include "EstensioniOggetti.h"
#include "EstensioniSensi.h"
#include "FuzzSupport.h"
#include "app/host/PluginCatalogue.h"
#include "app/persistence/TextItems.h"
#include "creature/NomClass.h"
#include "zo/Random.h"

namespace {

struct Library {
    zo::PluginKind kind;
    QString name;     // the library name
    QString display;  // a law's key
};

struct Plugins {
    zo::PluginCatalogue catalogue{zo::fuzz::programDir()};
    std::vector<Library> libraries;

    Plugins() {
        SensiCollection sensi;
        LeggiCollection leggi;
        OggettiCollection oggetti;
        catalogue.discover(sensi, leggi, oggetti);
        for (int i = 1; i <= sensi.Count(); ++i)
            libraries.push_back(
                {zo::PluginKind::Sense, catalogue.libraryOf(zo::PluginKind::Sense, i), QString()});
        for (int i = 1; i <= leggi.Count(); ++i)
            libraries.push_back({zo::PluginKind::Law, catalogue.libraryOf(zo::PluginKind::Law, i),
                                 leggi.Item(i)->Nome()});
        for (int i = 1; i <= oggetti.Count(); ++i)
            libraries.push_back({zo::PluginKind::Object,
                                 catalogue.libraryOf(zo::PluginKind::Object, i), QString()});
    }

    const Library& select(const QString& name, const uint8_t* data, size_t size) const {
        for (const Library& l : libraries)
            if (l.name.compare(name, Qt::CaseInsensitive) == 0 ||
                (!l.display.isEmpty() && l.display.compare(name, Qt::CaseInsensitive) == 0))
                return l;
        return libraries[(size ? data[0] : 0) % libraries.size()];
    }
};

template <typename F>
void mayFail(F&& call) {
    try {
        call();
    } catch (const std::exception&) {
    }
}

void load(const zo::PluginInstance& p, StateArray& in) {
    if (p.sense) p.sense->Gload(in);
    if (p.object) p.object->Gload(in);
    if (p.law) p.law->GLoad(in);
}

// Saves as the host does, then hands the values back as texts.
StateArray saveAsTexts(const zo::PluginInstance& p) {
    StateArray out;
    out.resetForSave();
    if (p.sense) p.sense->Gsave(out);
    if (p.object) p.object->Gsave(out);
    if (p.law) p.law->GSave(out);
    StateArray texts;
    for (int i = 1; i <= 12; ++i) texts[i] = VARIANT(out[i].toText());
    return texts;
}

QString describe(const StateArray& a) {
    QString s;
    for (int i = 1; i <= 12; ++i) s += QLatin1Char('[') + a[i].toText() + QLatin1Char(']');
    return s;
}

void checkPicture(const zo::Picture& p) {
    if (p && !p->isNull()) (void)p->pixel(0, 0);
}

struct World {
    NomletCollection nomlet;
    SensiCollection sensi;
    OggettiCollection oggetti;

    World(const zo::PluginInstance& p, const uint8_t* data, size_t size) {
        if (p.sense) sensi.Add(p.sense);
        if (p.object) oggetti.Add(p.object);
        auto food = std::make_shared<EstensioneOggetti>();
        food->setMouseX(60);
        food->setMouseY(40);
        oggetti.Add(food);
        for (int i = 0; i < 3; ++i) {
            auto c = std::make_shared<NomClass>();
            c->setArenaX_Ext(120);
            c->setArenaY_Ext(90);
            c->setName(QString::number(i));
            c->setNcelle(12);
            c->CreaNuovo(sensi);
            c->setEnergia(static_cast<int16_t>(size > 1 ? data[size - 1] * 100 - 12000 : 100));
            nomlet.Add(c, c->name());
        }
    }
};

void exercise(const zo::PluginInstance& p, World& w, const uint8_t* data, size_t size) {
    for (int cycle = 0; cycle < 4; ++cycle) {
        for (const auto& c : w.nomlet) mayFail([&] { c->Esegui(w.sensi, w.nomlet, w.oggetti); });
        if (p.sense) {
            for (size_t k = 0; k < 4; ++k) {
                int16_t sw = static_cast<int16_t>((size > k ? data[k] : 0) << 8 |
                                                  (size > k + 4 ? data[k + 4] : 0));
                uint8_t r = static_cast<uint8_t>((cycle + k) & 1);
                std::shared_ptr<_NomClass> c = w.nomlet.Item(static_cast<int>(k % 3) + 1);
                mayFail([&] { p.sense->Esegui(sw, w.nomlet, w.oggetti, c, r); });
            }
            mayFail([&] {
                const int n = p.sense->NumImage();
                if (n >= 1) {
                    // The host sizes the array for what the sense reports.
                    if (n > 100000) zo::fuzz::finding("a sense queued", QString::number(n));
                    ImageArray images(n);
                    p.sense->GetImage(images);
                    for (int g = 1; g <= n; ++g)
                        mayFail([&] {
                            checkPicture(images(g, 0).toPicture());
                            (void)images(g, 1).toSingle();
                            (void)images(g, 2).toSingle();
                        });
                }
            });
            mayFail([&] { p.sense->setNumImage(0); });
        }
        if (p.object) {
            mayFail([&] { p.object->Esegui(w.nomlet, w.oggetti); });
            mayFail([&] { checkPicture(p.object->BmpImage().toPicture()); });
            mayFail([&] { (void)p.object->MouseX(), (void)p.object->MouseY(); });
        }
        if (p.law) {
            mayFail([&] {
                p.law->setArenaExtX(120);
                p.law->setArenaExtY(90);
                p.law->Esegui(w.nomlet, w.sensi);
            });
        }
    }
}

Plugins& plugins() {
    static Plugins p;
    return p;
}

}  // namespace

// The libraries are loaded before fuzzing starts, so that their coverage counts.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zo::fuzz::ensureApplication();
    if (plugins().libraries.empty())
        zo::fuzz::finding("no plug-in library found in", zo::fuzz::programDir());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Plugins& all = plugins();
    zo::Random::instance().setSeed(zo::fuzz::seedOf(data, size));

    zo::ItemReader reader(zo::fuzz::bytesOf(data, size));
    const QString name = reader.atEnd() ? QString() : reader.next();
    const Library& lib = all.select(name, data, size);
    StateArray in;
    for (int i = 1; i <= 12; ++i) in[i] = VARIANT(reader.atEnd() ? QString() : reader.next());

    const zo::PluginInstance p = all.catalogue.create(lib.kind, lib.name);
    if (p.isNull()) zo::fuzz::finding("cannot create", lib.name);
    mayFail([&] { load(p, in); });

    // A saved plug-in must open again as it was.
    StateArray saved;
    mayFail([&] { saved = saveAsTexts(p); });
    StateArray again = saved;
    try {
        load(p, again);
    } catch (const std::exception& e) {
        zo::fuzz::finding("refuses its own settings:", lib.name + QLatin1Char(' ') +
                                                           describe(saved) + QLatin1Char(' ') +
                                                           QString::fromUtf8(e.what()));
    }
    StateArray resaved;
    mayFail([&] { resaved = saveAsTexts(p); });
    for (int i = 1; i <= 12; ++i)
        if (!(resaved[i] == saved[i]))
            zo::fuzz::finding("settings change when saved and restored:",
                              lib.name + QLatin1Char(' ') + describe(saved) +
                                  QStringLiteral(" -> ") + describe(resaved));

    World world(p, data, size);
    // The property dialog shows what was loaded (for one input in eight:
    // making a dialog costs more than all the rest).
    if (zo::fuzz::seedOf(data, size) % 8 == 0)
        mayFail([&] {
            if (p.sense) p.sense->proprietà(world.nomlet, world.oggetti);
            if (p.object) p.object->proprietà();
            if (p.law) p.law->Proprietà();
        });
    exercise(p, world, data, size);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
