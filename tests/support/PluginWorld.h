#pragma once

// Pieces of the worlds that run the real plug-ins, shared by the tests and
// the benchmarks that build them.
#include <QString>
#include <initializer_list>
#include <memory>

#include "EstensioniSensi.h"
#include "app/core/SimulationState.h"

namespace worldkit {

// A sense seen through the sense contract alone: the host calls it cell by
// cell, whatever interfaces the sense behind it has.
class ContractOnlySense : public _EstensioneSensi {
  public:
    explicit ContractOnlySense(std::shared_ptr<_EstensioneSensi> s) : s_(std::move(s)) {}
    QString DllName() const override { return s_->DllName(); }
    void setDllName(const QString& v) override { s_->setDllName(v); }
    QString Nome() const override { return s_->Nome(); }
    void setNome(const QString& v) override { s_->setNome(v); }
    void Gsave(StateArray& d) override { s_->Gsave(d); }
    void Gload(StateArray& d) override { s_->Gload(d); }
    void Esegui(int16_t& sw, NomletCollection& n, OggettiCollection& o,
                std::shared_ptr<_NomClass>& c, uint8_t& r) override {
        s_->Esegui(sw, n, o, c, r);
    }
    void proprietà(NomletCollection& n, OggettiCollection& o) override { s_->proprietà(n, o); }
    int16_t NumImage() const override { return s_->NumImage(); }
    void setNumImage(int16_t v) override { s_->setNumImage(v); }
    void GetImage(ImageArray& image) override { s_->GetImage(image); }

  protected:
    _EstensioneSensi& inner() const { return *s_; }

  private:
    std::shared_ptr<_EstensioneSensi> s_;
};

// A plug-in's saved settings: these texts first, "0" for the rest of the twelve.
inline StateArray settingsTexts(std::initializer_list<const char*> values) {
    StateArray a;
    for (int i = 1; i <= 12; ++i) a[i] = QStringLiteral("0");
    int i = 1;
    for (const char* v : values) a[i++] = QString::fromUtf8(v);
    return a;
}

// Adds `count` creatures as a new simulation makes them: each from make(),
// named firstNumber + 1, + 2, ..., given the arena's size, then a new network
// of cells 0..lastCell for the world's senses, near the arena's centre.
template <typename Make>
void addNewCreatures(zo::SimulationState& s, int count, int lastCell, int firstNumber, Make make) {
    for (int b = 1; b <= count; ++b) {
        auto c = make();
        c->setArenaX_Ext(static_cast<int16_t>(s.arena.width()));
        c->setArenaY_Ext(static_cast<int16_t>(s.arena.height()));
        c->setName(QString::number(firstNumber + b));
        s.creatures.add(c);
        c->setNcelle(static_cast<int16_t>(lastCell));
        c->CreaNuovo(s.SensiCollection);
    }
}

}  // namespace worldkit
