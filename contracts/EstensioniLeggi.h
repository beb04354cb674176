/*
 * Declares the contract for laws as a pure interface, plus an empty default that plug-ins may
 * derive from. Through this interface the host reads and writes ArenaExtX, ArenaExtY and Nome,
 * saves and restores state through a StateArray, and hands Esegui the creature and sense
 * collections.
 */
#pragma once

#include <QString>
#include <cstdint>

#include "zo/Export.h"
#include "zo/Types.h"

// Laws: rules that act on the whole population.
class ZO_LEGGI_EXPORT _EstensioneLeggi {
  public:
    virtual ~_EstensioneLeggi();

    virtual int16_t ArenaExtX() const = 0;
    virtual void setArenaExtX(int16_t v) = 0;
    virtual int16_t ArenaExtY() const = 0;
    virtual void setArenaExtY(int16_t v) = 0;
    virtual QString Nome() const = 0;
    virtual void setNome(const QString& v) = 0;
    // GSave writes into DataOut and GLoad reads the same StateArray back, so a law must use the
    // same slots for both.
    virtual void GSave(StateArray& DataOut) = 0;
    virtual void GLoad(StateArray& DataIn) = 0;
    virtual void Esegui(NomletCollection& Nomlet, SensiCollection& Sensi) = 0;
    virtual void Proprietà() = 0;
};

// The empty default: every method returns at once, every property is a stored field.
class ZO_LEGGI_EXPORT EstensioneLeggi : public _EstensioneLeggi {
  public:
    ~EstensioneLeggi() override;
    int16_t ArenaExtX() const override { return arenaX_; }
    void setArenaExtX(int16_t v) override { arenaX_ = v; }
    int16_t ArenaExtY() const override { return arenaY_; }
    void setArenaExtY(int16_t v) override { arenaY_ = v; }
    QString Nome() const override { return nome_; }
    void setNome(const QString& v) override { nome_ = v; }
    // The default saves nothing, so DataOut keeps whatever the host put in it.
    void GSave(StateArray&) override {}
    void GLoad(StateArray&) override {}
    void Esegui(NomletCollection&, SensiCollection&) override {}
    void Proprietà() override {}

  private:
    // Both extents start at 0 and the name starts empty until the host sets them; nothing here
    // checks their range.
    int16_t arenaX_ = 0;
    int16_t arenaY_ = 0;
    QString nome_;
};
