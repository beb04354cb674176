#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "zo/Export.h"
#include "zo/Types.h"

// Senses: devices that a creature's sense cells drive or read.
class ZO_SENSI_EXPORT _EstensioneSensi {
  public:
    virtual ~_EstensioneSensi();

    virtual QString DllName() const = 0;
    virtual void setDllName(const QString& v) = 0;
    virtual QString Nome() const = 0;
    virtual void setNome(const QString& v) = 0;
    virtual void Gsave(StateArray& DataOut) = 0;
    virtual void Gload(StateArray& DataIn) = 0;
    // Called by a creature for one of its sense cells. Switch is the cell's
    // parameter word, Name the creature itself (the creature keeps whatever
    // reference it holds afterwards), Risultato the exclusive-or of the cell's
    // inputs on entry and the cell's next state on return.
    virtual void Esegui(int16_t& Switch, NomletCollection& Nomlet, OggettiCollection& Oggetti,
                        std::shared_ptr<_NomClass>& Name, uint8_t& Risultato) = 0;
    virtual void proprietà(NomletCollection& Nomlet, OggettiCollection& Oggetti) = 0;
    virtual int16_t NumImage() const = 0;
    virtual void setNumImage(int16_t v) = 0;
    virtual void GetImage(ImageArray& Image) = 0;
};

// The empty default: every method returns at once, every property is a stored field.
class ZO_SENSI_EXPORT EstensioneSensi : public _EstensioneSensi {
  public:
    ~EstensioneSensi() override;
    QString DllName() const override { return dllName_; }
    void setDllName(const QString& v) override { dllName_ = v; }
    QString Nome() const override { return nome_; }
    void setNome(const QString& v) override { nome_ = v; }
    void Gsave(StateArray&) override {}
    void Gload(StateArray&) override {}
    void Esegui(int16_t&, NomletCollection&, OggettiCollection&, std::shared_ptr<_NomClass>&,
                uint8_t&) override {}
    void proprietà(NomletCollection&, OggettiCollection&) override {}
    int16_t NumImage() const override { return numImage_; }
    void setNumImage(int16_t v) override { numImage_ = v; }
    void GetImage(ImageArray&) override {}

  private:
    QString dllName_;
    QString nome_;
    int16_t numImage_ = 0;
};
