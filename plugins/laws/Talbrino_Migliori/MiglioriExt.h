#pragma once

#include "DarwinBest.h"
#include "EstensioniLeggi.h"
#include "Migliori.h"

namespace talbrino_migliori {

// The library's one class. Its dialog belongs to the library, not to the
// instance, and works on the library's settings.
class ZoExt : public _EstensioneLeggi {
  public:
    ZoExt();
    ~ZoExt() override;

    int16_t ArenaExtX() const override { return model_.arenaExtX; }
    void setArenaExtX(int16_t v) override { model_.arenaExtX = v; }
    int16_t ArenaExtY() const override { return model_.arenaExtY; }
    void setArenaExtY(int16_t v) override { model_.arenaExtY = v; }
    QString Nome() const override { return kName; }
    void setNome(const QString&) override {}
    void GSave(StateArray& DataOut) override { model_.GSave(DataOut); }
    void GLoad(StateArray& DataIn) override { model_.GLoad(DataIn); }
    void Esegui(NomletCollection& Nomlet, SensiCollection& Sensi) override;
    void Proprietà() override;

    Migliori& model() { return model_; }
    // The library's dialog while it is loaded.
    static DarwinBest* dialog();
    static QString helpFile();

  private:
    Migliori model_;
};

}  // namespace talbrino_migliori
