#pragma once

#include "EstensioniLeggi.h"
#include "EstensioniNascite.h"

namespace zo::law {

// The members a law answers from its model, whatever it does: the arena's
// extent it was given, its saved settings and where it reports the children
// it makes. Its name is its own and fixed.
template <typename Model>
class ModelLaw : public _EstensioneLeggi, public _EstensioneLeggiNascite {
  public:
    int16_t ArenaExtX() const override { return model_.arenaExtX; }
    void setArenaExtX(int16_t v) override { model_.arenaExtX = v; }
    int16_t ArenaExtY() const override { return model_.arenaExtY; }
    void setArenaExtY(int16_t v) override { model_.arenaExtY = v; }
    void setNome(const QString&) override {}
    void GSave(StateArray& DataOut) override { model_.GSave(DataOut); }
    void GLoad(StateArray& DataIn) override { model_.GLoad(DataIn); }
    void setRegistroNascite(_RegistroNascite* Registro) override { model_.births = Registro; }

    Model& model() { return model_; }

  protected:
    Model model_;
};

}  // namespace zo::law
