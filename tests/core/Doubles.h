/*
 * Test doubles for the simulation core. A creature, a sense, an object and a law each append every
 * call to a Log, so tests can compare what was called and in what order. Each double keeps a
 * reference to a Log owned by the test, which must outlive it. Fail flags make a call throw
 * zo::Failure after it has logged, so tests can check that the loop passes the failure over.
 * Helpers make one-colour pictures and add named creatures.
 */
#pragma once

#include <QCoreApplication>
#include <QImage>
#include <functional>
#include <string>
#include <vector>

#include "EstensioniLeggi.h"
#include "EstensioniOggetti.h"
#include "EstensioniSensi.h"
#include "app/core/SimulationState.h"
#include "creature/NomClass.h"
#include "zo/Failure.h"

namespace coretest {

// Every call of every double, in order, as "who.what(args)".
struct Log {
    // In the order the calls were made, across all doubles sharing this log.
    std::vector<std::string> calls;
    void add(const std::string& s) { calls.push_back(s); }
    // Counts exact matches only, so "s.GetImage(2)" does not count "s.GetImage(1)".
    int count(const std::string& s) const {
        int n = 0;
        for (const auto& c : calls) n += c == s;
        return n;
    }
    void clear() { calls.clear(); }
};

// One colour throughout, so a test finds what was drawn by reading that colour back from the
// arena.
inline zo::Picture solid(const QColor& colour, int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    return zo::makePicture(img);
}

// A creature whose step logs itself and sets its steps as a locomotion sense
// would; it may fail after setting them.
struct FakeCreature : NomClass {
    Log& log;
    int16_t dx = 0, dy = 0;
    bool fail = false;
    FakeCreature(Log& l, const QString& n, int x, int y) : log(l) {
        setName(n);
        setXpos(static_cast<int16_t>(x));
        setYpos(static_cast<int16_t>(y));
        setBmpImage(solid(QColor(0, 160, 0), 7, 7));
    }
    // The steps are set before the throw, so a creature whose step fails still moves by them.
    void Esegui(SensiCollection&, NomletCollection&, OggettiCollection&) override {
        log.add(name().toStdString() + ".Esegui");
        setXstep(dx);
        setYstep(dy);
        if (fail) throw zo::Failure("creature step");
    }
};

struct RecordingSense : EstensioneSensi {
    Log& log;
    std::string id;
    // NumImage reports this value, and setNumImage overwrites it unless keepQueue is set.
    int16_t queued = 0;  // NumImage reported
    // What GetImage hands back per row: picture, x, y.
    std::vector<std::tuple<zo::Picture, float, float>> rows;
    bool failEsegui = false, failNumImage = false, failGetImage = false;
    bool keepQueue = false;  // a put does not empty the queue
    RecordingSense(Log& l, std::string i) : log(l), id(std::move(i)) {}

    void Esegui(int16_t&, NomletCollection&, OggettiCollection&, std::shared_ptr<_NomClass>& who,
                uint8_t&) override {
        log.add(id + ".Esegui(" + who->name().toStdString() + ")");
        if (failEsegui) throw zo::Failure("sense step");
    }
    // Logs before it throws, so a failing call still shows in the log.
    int16_t NumImage() const override {
        log.add(id + ".NumImage");
        if (failNumImage) throw zo::Failure("NumImage");
        return queued;
    }
    // The loop puts 0 every cycle; with keepQueue the put is logged but the queue stays, so the
    // same pictures are asked for again.
    void setNumImage(int16_t v) override {
        log.add(id + ".setNumImage(" + std::to_string(v) + ")");
        if (!keepQueue) queued = v;
    }
    // The log shows the array's upperRow(). Row k + 1 gets picture, x and y in columns 0 to 2, for
    // no more rows than the array has.
    void GetImage(ImageArray& a) override {
        log.add(id + ".GetImage(" + std::to_string(a.upperRow()) + ")");
        if (failGetImage) throw zo::Failure("GetImage");
        for (size_t k = 0; k < rows.size() && int(k) < a.upperRow(); ++k) {
            a(int(k) + 1, 0) = std::get<0>(rows[k]);
            a(int(k) + 1, 1) = std::get<1>(rows[k]);
            a(int(k) + 1, 2) = std::get<2>(rows[k]);
        }
    }
};

struct RecordingObject : EstensioneOggetti {
    Log& log;
    std::string id;
    bool fail = false;
    // A 16 x 16 picture at MouseX and MouseY.
    RecordingObject(Log& l, std::string i, int x, int y, QColor colour) : log(l), id(std::move(i)) {
        setMouseX(static_cast<int16_t>(x));
        setMouseY(static_cast<int16_t>(y));
        setBmpImage(VARIANT(solid(colour, 16, 16)));
    }
    void Esegui(NomletCollection& n, OggettiCollection& o) override {
        // Logs how many creatures and objects it was handed, e.g. "o1.Esegui(2,1)".
        log.add(id + ".Esegui(" + std::to_string(n.Count()) + "," + std::to_string(o.Count()) +
                ")");
        if (fail) throw zo::Failure("object step");
    }
};

struct RecordingLaw : EstensioneLeggi {
    Log& log;
    std::string id;
    bool fail = false;
    RecordingLaw(Log& l, std::string i) : log(l), id(std::move(i)) {}
    void Esegui(NomletCollection& n, SensiCollection& s) override {
        // Logs how many creatures and senses it was handed.
        log.add(id + ".Esegui(" + std::to_string(n.Count()) + "," + std::to_string(s.Count()) +
                ")");
        if (fail) throw zo::Failure("law step");
    }
};

// Appends a creature named after its position to the population.
inline std::shared_ptr<FakeCreature> addCreature(zo::SimulationState& s, Log& log, int x, int y,
                                                 int16_t dx = 0, int16_t dy = 0) {
    // The name comes from the count plus one, so into an empty population the first creature is c1
    // and the second c2.
    const int i = s.creatures.count() + 1;
    auto c = std::make_shared<FakeCreature>(log, QStringLiteral("c%1").arg(i), x, y);
    c->dx = dx;
    c->dy = dy;
    s.creatures.add(c);
    return c;
}

}  // namespace coretest
