// Settings by name, set in the real plug-in libraries of the program folder
// as --set sets them, and read back from the state each plug-in saves.
#include <gtest/gtest.h>

#include "app/core/SimulationState.h"
#include "app/host/PluginCatalogue.h"
#include "app/host/PluginSettings.h"
#include "tests/support/GuiTestApp.h"
#include "tests/support/ScriptedDialogs.h"
#include "zo/Dialogs.h"

namespace {

using zo::PluginKind;

// Tests for setting plug-in values by name, the way --set does, against the real plug-in libraries
// in ZO_PROGRAM_DIR. SetUp finds the libraries, adds six senses, five objects and every law found
// to the state. set parses and applies "PLUGIN.SETTING=value" and returns the error text, or an
// empty string on success. Values are read back either from the StateArray a plug-in saves (saved)
// or from its NamedSettings list (listed). The tests cover where each named setting lands, how
// names and instances are matched, range and error messages, and a plug-in without names that can
// only be reached by position.
class Settings : public ::testing::Test {
  protected:
    void SetUp() override {
        // Installed before discovery and creation, so any dialog a plug-in shows goes to the
        // scripted dialogs.
        zo::setDialogs(dialogs);
        catalogue.discover(state.SensiDisponibili, state.LeggiDisponibili,
                           state.OggettiDisponibili);
        // Every library in the folder must load, since later cases depend on them.
        ASSERT_TRUE(catalogue.failures().empty());
        for (const char* lib : {"Talbrino_Moto", "Talbrino_Raggio", "Talbrino_Bussola2D",
                                "Talbrino_Vista", "Talbrino_Radar", "Talbrino_Ritmo"})
            state.SensiCollection.Add(
                catalogue.create(PluginKind::Sense, QString::fromLatin1(lib)).sense);
        for (const char* lib : {"Talbrino_Cibo", "Talbrino_Veleno", "Talbrino_CiboMobile",
                                "Talbrino_Cacciatore", "Talbrino_Muro"})
            state.OggettiCollection.Add(
                catalogue.create(PluginKind::Object, QString::fromLatin1(lib)).object);
        // Laws are not created from a list like senses and objects; every available law is added,
        // which is how Talbrino_Incrocio and Talbrino_Migliori enter the world.
        for (const auto& law : state.LeggiDisponibili) state.LeggiCollection.Add(law);
    }
    void TearDown() override { zo::setDialogs(nullptr); }

    QString set(const QString& text) {
        const auto a = zo::parseAssignment(text);
        // A parse failure gives a non-empty marker that no case expects; an empty result always
        // means the setting was applied.
        if (!a) return QStringLiteral("unparsed");
        return zo::applySetting(state, catalogue, *a);
    }
    zo::PluginInWorld plugin(const QString& library) {
        // Returns the first plug-in in the world from this library. With no match it records a
        // test failure and returns an empty value.
        for (auto& p : zo::pluginsInWorld(state, catalogue))
            if (p.library == library) return p;
        ADD_FAILURE() << "no " << library.toStdString();
        return {};
    }
    StateArray saved(const QString& library) {
        StateArray a;
        // The array is reset before the plug-in writes into it, so only its own save is read back.
        a.resetForSave();
        plugin(library).save(a);
        return a;
    }
    double listed(const QString& library, const QString& name) {
        const auto p = plugin(library);
        // -1 marks both a plug-in without the named interface and a name it does not list.
        if (!p.named) return -1;
        for (const auto& s : p.named->namedSettings())
            if (s.name == name) return s.value;
        return -1;
    }

    std::shared_ptr<zo::ScriptedDialogs> dialogs = std::make_shared<zo::ScriptedDialogs>();
    zo::SimulationState state;
    zo::PluginCatalogue catalogue{QStringLiteral(ZO_PROGRAM_DIR)};
};

TEST_F(Settings, EachPluginsNamedSettingLandsInItsSavedState) {
    // Where a setting is saved, the element of its saved state; 0 for one
    // its files do not keep, read back from the list instead.
    const struct {
        const char* library;
        const char* setting;
        int value;
        int element;
    } cases[] = {
        {"Talbrino_Cibo", "Morsi", 150, 4},
        {"Talbrino_Cibo", "Energia", 300, 0},
        {"Talbrino_Veleno", "Morsi", 7, 4},
        {"Talbrino_Veleno", "AntiEnerg", 999, 0},
        {"Talbrino_CiboMobile", "Energia", 150, 4},
        {"Talbrino_CiboMobile", "Velocità", 5, 3},
        {"Talbrino_Cacciatore", "AntiEnerg", 400, 4},
        {"Talbrino_Cacciatore", "Velocità", 1, 3},
        {"Talbrino_Moto", "Velocità", 20, 1},
        {"Talbrino_Moto", "Massima", 70, 2},
        {"Talbrino_Raggio", "Assorbita", 100, 3},
        {"Talbrino_Raggio", "Persa", 200, 2},
        {"Talbrino_Vista", "Campo X", 12, 2},
        {"Talbrino_Vista", "Campo Y", 44, 3},
        {"Talbrino_Bussola2D", "Oggetto", 3, 1},
        {"Talbrino_Incrocio", "Tempo", 2000, 1},
        {"Talbrino_Incrocio", "Mutaz %", 7, 2},
        {"Talbrino_Incrocio", "Abilita Mutazioni  RND", 0, 4},
        {"Talbrino_Incrocio", "Rnd Max", 20, 5},
        {"Talbrino_Incrocio", "Rnd Min", 3, 6},
        {"Talbrino_Incrocio", "Abilita CrossPoint RND", 0, 8},
        {"Talbrino_Incrocio", "CrossPnt", 30, 9},
        {"Talbrino_Incrocio", "Overange", 9, 0},
        {"Talbrino_Migliori", "Tempo", 1500, 1},
        {"Talbrino_Migliori", "Mutaz %", 9, 2},
        {"Talbrino_Migliori", "Abilita Mutazioni RND", 0, 4},
        {"Talbrino_Migliori", "Rnd Max", 25, 5},
        {"Talbrino_Migliori", "Rnd Min", 2, 6},
        {"Talbrino_Migliori", "Overange", 30, 0},
        // Without a named setting: by position in the saved state.
        {"Talbrino_Muro", "#1", 123, 1},
        {"Talbrino_Moto", "#2", 55, 2},
    };
    // Each assignment must be accepted. Element > 0 reads that index of the saved state; element 0
    // reads the named list, for values the plug-in's saved state does not keep.
    for (const auto& c : cases) {
        const QString lib = QString::fromLatin1(c.library);
        const QString name = QString::fromUtf8(c.setting);
        SCOPED_TRACE(lib.toStdString() + "." + c.setting);
        ASSERT_EQ(set(lib + u'.' + name + u'=' + QString::number(c.value)), QString());
        if (c.element > 0)
            EXPECT_EQ(saved(lib)[c.element].toInt16(), c.value);
        else
            EXPECT_EQ(listed(lib, name), c.value);
    }
    // Every plug-in answers the interface, those whose dialogs show no setting with none.
    for (const auto& p : zo::pluginsInWorld(state, catalogue)) {
        SCOPED_TRACE(p.library.toStdString());
        ASSERT_NE(p.named, nullptr);
        const bool none = p.library == QStringLiteral("Talbrino_Muro") ||
                          p.library == QStringLiteral("Talbrino_Radar") ||
                          p.library == QStringLiteral("Talbrino_Ritmo");
        // Muro, Radar and Ritmo implement the interface but list no settings.
        EXPECT_EQ(p.named->namedSettings().empty(), none);
    }
}

TEST_F(Settings, NamesInstancesAndRangesAreCheckedBeforeAnythingChanges) {
    // Loose spelling of a name, an instance by its own name.
    EXPECT_EQ(set(QStringLiteral("talbrino_incrocio.mutaz%=5")), QString());
    EXPECT_EQ(listed(QStringLiteral("Talbrino_Incrocio"), QStringLiteral("Mutaz %")), 5);
    // An instance can be named by its own name instead of its library.
    EXPECT_EQ(set(QStringLiteral("Talbrino Cross-Over 1.0.Tempo=1234")), QString());
    EXPECT_EQ(listed(QStringLiteral("Talbrino_Incrocio"), QStringLiteral("Tempo")), 1234);
    // A range stays a range, as in the dialog.
    ASSERT_EQ(set(QStringLiteral("Talbrino_Incrocio.Rnd Max=10")), QString());
    // Setting Rnd Min 15 above Rnd Max 10 lifts Rnd Max to 15, so the pair stays a range.
    ASSERT_EQ(set(QStringLiteral("Talbrino_Incrocio.Rnd Min=15")), QString());
    EXPECT_EQ(listed(QStringLiteral("Talbrino_Incrocio"), QStringLiteral("Rnd Max")), 15);

    // One of two foods by its name; the library name reaches both.
    auto second = catalogue.create(PluginKind::Object, QStringLiteral("Talbrino_Cibo")).object;
    second->setName(QStringLiteral("Pizza due"));
    state.OggettiCollection.Add(second);
    auto first = state.OggettiCollection.Item(1);
    ASSERT_EQ(set(QStringLiteral("Pizza due.Morsi=9")), QString());
    // Index 1 of a food's list is Morsi (the list is Energia, Morsi). The instance name changes
    // only the second food.
    EXPECT_EQ(dynamic_cast<zo::NamedSettings*>(second.get())->namedSettings()[1].value, 9);
    EXPECT_NE(dynamic_cast<zo::NamedSettings*>(first.get())->namedSettings()[1].value, 9);
    // The library name changes every instance from that library, here both foods.
    ASSERT_EQ(set(QStringLiteral("Talbrino_Cibo.Morsi=11")), QString());
    EXPECT_EQ(dynamic_cast<zo::NamedSettings*>(first.get())->namedSettings()[1].value, 11);
    EXPECT_EQ(dynamic_cast<zo::NamedSettings*>(second.get())->namedSettings()[1].value, 11);

    const struct {
        const char* text;
        const char* says;
    } wrong[] = {
        {"Talbrino_Nulla.Energia=1", "no plug-in 'Talbrino_Nulla'"},
        {"Talbrino_Cibo.Sapore=1", "no setting 'Sapore' (its settings: Energia, Morsi)"},
        {"Talbrino_Radar.Portata=1", "(its settings: none)"},
        {"Talbrino_Cibo.Morsi=201", "is from 0 to 200, not 201"},
        {"Talbrino_Cibo.Morsi=-1", "is from 0 to 200, not -1"},
        {"Talbrino_Cibo.Morsi=2.5", "is a whole number"},
        {"Talbrino_Cibo.Morsi=molti", "needs a number, not 'molti'"},
        {"Talbrino_Muro.#13", "#1 to #12"},
        {"Talbrino_Muro.#3=1", "is no number"},  // its name
    };
    for (const auto& w : wrong) {
        SCOPED_TRACE(w.text);
        const QString text = QString::fromUtf8(w.text);
        // A text without "=" gets "=1", so the #13 case tests only the position range.
        const QString said = set(text.contains(u'=') ? text : text + QStringLiteral("=1"));
        EXPECT_TRUE(said.contains(QString::fromUtf8(w.says))) << said.toStdString();
        EXPECT_FALSE(said.contains(u'\n'));
    }
    // Morsi is still 11 after all the failed assignments: a refused setting changes nothing.
    EXPECT_EQ(dynamic_cast<zo::NamedSettings*>(first.get())->namedSettings()[1].value, 11);
}

// A sense built against the contracts alone, as before names existed.
class OldSense : public EstensioneSensi {
  public:
    // Only Gsave and Gload: the speed is kept at element 2 and no names are given.
    void Gsave(StateArray& out) override { out[2] = speed; }
    void Gload(StateArray& in) override { speed = in[2].toInt16(); }
    int16_t speed = 4;
};

TEST_F(Settings, APluginWithoutNamesIsReachedByPositionOnly) {
    auto old = std::make_shared<OldSense>();
    old->setDllName(QStringLiteral("Vecchio"));
    old->setNome(QStringLiteral("Vecchio senso"));
    state.SensiCollection.Add(old);
    // OldSense does not implement the named interface, so plugin reports it as null.
    EXPECT_EQ(plugin(QStringLiteral("Vecchio")).named, nullptr);
    // A name is refused, and the message points the user to the #N form.
    EXPECT_TRUE(
        set(QStringLiteral("Vecchio.Velocità=9")).contains(QStringLiteral("as Vecchio.#1")));
    // #2 reaches saved element 2 through the instance name; the value comes back through Gload as
    // the new speed.
    EXPECT_EQ(set(QStringLiteral("Vecchio senso.#2=9")), QString());
    EXPECT_EQ(old->speed, 9);
}

}  // namespace
