/*
 * Declares the contract for arena objects as a pure interface, plus an empty default that stores
 * each property in a field. The host gives an object its name, ID, mouse position, user value,
 * picture and library name through paired accessors. It saves and restores state through a
 * StateArray with Gsave and Gload, and calls Esegui with the creature collection and the object
 * collection, which includes the object itself.
 */
#pragma once

#include <QString>
#include <cstdint>

#include "zo/Export.h"
#include "zo/Types.h"

// Objects: things in the arena that act on creatures.
class ZO_OGGETTI_EXPORT _EstensioneOggetti {
  public:
    virtual ~_EstensioneOggetti();

    virtual QString Name() const = 0;
    virtual void setName(const QString& v) = 0;
    virtual int32_t ID() const = 0;
    virtual void setID(int32_t v) = 0;
    // MouseX and MouseY are 16-bit signed values, so coordinates are limited to the int16_t range.
    virtual int16_t MouseX() const = 0;
    virtual void setMouseX(int16_t v) = 0;
    virtual int16_t MouseY() const = 0;
    virtual void setMouseY(int16_t v) = 0;
    virtual int16_t User() const = 0;
    virtual void setUser(int16_t v) = 0;
    // A value holding the picture the host draws for the object this cycle.
    virtual VARIANT BmpImage() const = 0;
    virtual void setBmpImage(const VARIANT& v) = 0;
    virtual QString DllName() const = 0;
    virtual void setDllName(const QString& v) = 0;
    // The names here are Gsave and Gload in lower case, unlike GSave and GLoad in the law
    // contract; a plug-in must override these exact names.
    virtual void Gsave(StateArray& DataOut) = 0;
    virtual void Gload(StateArray& DataIn) = 0;
    virtual void proprietà() = 0;
    virtual void Esegui(NomletCollection& Nomlet, OggettiCollection& Oggetti) = 0;
};

// The empty default: every method returns at once, every property is a stored field.
class ZO_OGGETTI_EXPORT EstensioneOggetti : public _EstensioneOggetti {
  public:
    ~EstensioneOggetti() override;
    QString Name() const override { return name_; }
    void setName(const QString& v) override { name_ = v; }
    int32_t ID() const override { return id_; }
    void setID(int32_t v) override { id_ = v; }
    int16_t MouseX() const override { return mouseX_; }
    void setMouseX(int16_t v) override { mouseX_ = v; }
    int16_t MouseY() const override { return mouseY_; }
    void setMouseY(int16_t v) override { mouseY_ = v; }
    int16_t User() const override { return user_; }
    void setUser(int16_t v) override { user_ = v; }
    // The picture is returned by value, as a VARIANT copy of the stored field.
    VARIANT BmpImage() const override { return bmp_; }
    void setBmpImage(const VARIANT& v) override { bmp_ = v; }
    QString DllName() const override { return dllName_; }
    void setDllName(const QString& v) override { dllName_ = v; }
    // Saving does nothing and loading ignores DataIn, so a derived object that keeps state must
    // override both.
    void Gsave(StateArray&) override {}
    void Gload(StateArray&) override {}
    void proprietà() override {}
    void Esegui(NomletCollection&, OggettiCollection&) override {}

  private:
    QString name_;
    int32_t id_ = 0;
    int16_t mouseX_ = 0;
    int16_t mouseY_ = 0;
    int16_t user_ = 0;
    // Holds a default-constructed VARIANT until setBmpImage is called.
    VARIANT bmp_;
    QString dllName_;
};
