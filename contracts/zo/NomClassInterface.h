#pragma once

#include <QString>
#include <cstdint>

#include "zo/Export.h"
#include "zo/Types.h"

// The creature's interface. Plug-ins change creatures only through it.
// Properties are a getter named as the property and a setter "set" + name.
class ZO_SHARED_EXPORT _NomClass {
  public:
    virtual ~_NomClass();

    virtual QString name() const = 0;
    virtual void setName(const QString& v) = 0;
    virtual int16_t ID() const = 0;
    virtual void setID(int16_t v) = 0;
    virtual int16_t Xpos() const = 0;
    virtual void setXpos(int16_t v) = 0;
    virtual int16_t Ypos() const = 0;
    virtual void setYpos(int16_t v) = 0;
    virtual int16_t Energia() const = 0;
    virtual void setEnergia(int16_t v) = 0;
    virtual int16_t MutaValue() const = 0;
    virtual void setMutaValue(int16_t v) = 0;
    virtual int16_t Xstep() const = 0;
    virtual void setXstep(int16_t v) = 0;
    virtual int16_t Ystep() const = 0;
    virtual void setYstep(int16_t v) = 0;
    virtual int16_t Ncelle() const = 0;
    virtual void setNcelle(int16_t v) = 0;
    virtual int16_t ArenaX_Ext() const = 0;
    virtual void setArenaX_Ext(int16_t v) = 0;
    virtual int16_t ArenaY_Ext() const = 0;
    virtual void setArenaY_Ext(int16_t v) = 0;
    virtual zo::Picture BmpImage() const = 0;
    virtual void setBmpImage(zo::Picture v) = 0;
    virtual int16_t kcon() const = 0;
    virtual void setkcon(int16_t v) = 0;
    // Get: the number 0..13 of the stock picture shown, empty when it is none
    // of them. Put: the stored number, and the stock picture of that number.
    virtual VARIANT BmpNum() const = 0;
    virtual void setBmpNum(const VARIANT& v) = 0;

    virtual void ChangeBmp() = 0;
    virtual void ReLoadBMP() = 0;
    virtual void CreaClone(DnaArray& Rna) = 0;
    virtual void CreaNuovo(SensiCollection& Sensi) = 0;
    virtual void Esegui(SensiCollection& Sensi, NomletCollection& Nomlet,
                        OggettiCollection& Oggetti) = 0;
    // Esegue Mutazioni del DNA di numero MutaValue
    virtual void Mutazioni(SensiCollection& Sensi) = 0;
    virtual void TakeDna(DnaArray& Tdna) = 0;
};
