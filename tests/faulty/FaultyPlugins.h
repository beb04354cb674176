#pragma once

#include <QString>
#include <stdexcept>
#include <string>

#include "EstensioniLeggi.h"
#include "EstensioniOggetti.h"
#include "EstensioniSensi.h"

// Plug-ins that fail on purpose, and steady ones that count what the host
// asks of them.
//
// Which member of a faulty plug-in fails is part of its settings: Gload takes
// the member's name from element 1 (and only then fails, when the member is
// Gload itself), so a test picks it through the interface alone. A name
// ending in "!" throws something that is no standard exception, as a library
// written in another way might. A new instance takes its member from the
// environment variable ZO_TEST_FAULT, so that it fails from its insertion on.

struct ForeignFault {};

class Fault {
  public:
    explicit Fault(QString member = QString()) : member_(std::move(member)) {
        if (member_.isEmpty()) member_ = qEnvironmentVariable("ZO_TEST_FAULT");
    }
    void set(const QString& member) { member_ = member; }
    const QString& member() const { return member_; }
    void at(const char* member) const {
        QString m = member_;
        const bool foreign = m.endsWith(QLatin1Char('!'));
        if (foreign) m.chop(1);
        if (m.isEmpty() || m.compare(QString::fromUtf8(member), Qt::CaseInsensitive) != 0) return;
        if (foreign) throw ForeignFault{};
        throw std::runtime_error(std::string("faulty plug-in: ") + member);
    }

  private:
    QString member_;
};

// Instances of this library fail from the second one on: the first is the
// available one, every insertion fails. Not inline: each library counts its own.
[[maybe_unused]] static void failAfterFirstInstance() {
    static int made = 0;
    if (++made > 1) throw ForeignFault{};
}

class FaultySense : public _EstensioneSensi {
  public:
    explicit FaultySense(QString fault = QString()) : fault_(std::move(fault)) {}
    QString DllName() const override {
        fault_.at("DllName");
        return QStringLiteral("Guasto_Senso");
    }
    void setDllName(const QString&) override {}
    QString Nome() const override {
        fault_.at("Nome");
        return nome_;
    }
    void setNome(const QString& v) override {
        fault_.at("Nome");
        nome_ = v;
    }
    void Gsave(StateArray& out) override {
        fault_.at("Gsave");
        out[1] = VARIANT(fault_.member());
    }
    void Gload(StateArray& in) override {
        fault_.set(in[1].toText());
        fault_.at("Gload");
    }
    void Esegui(int16_t&, NomletCollection&, OggettiCollection&, std::shared_ptr<_NomClass>&,
                uint8_t&) override {
        fault_.at("Esegui");
    }
    void proprietà(NomletCollection&, OggettiCollection&) override { fault_.at("proprietà"); }
    // Always one picture queued, so the host asks for it.
    int16_t NumImage() const override {
        fault_.at("NumImage");
        return 1;
    }
    void setNumImage(int16_t) override { fault_.at("NumImage"); }
    void GetImage(ImageArray&) override { fault_.at("GetImage"); }

  private:
    Fault fault_;
    QString nome_ = QStringLiteral("Senso guasto");
};

class FaultyObject : public _EstensioneOggetti {
  public:
    explicit FaultyObject(QString fault = QString()) : fault_(std::move(fault)) {}
    QString Name() const override {
        fault_.at("Name");
        return name_;
    }
    void setName(const QString& v) override {
        fault_.at("Name");
        name_ = v;
    }
    int32_t ID() const override { return 1; }
    void setID(int32_t) override {}
    int16_t MouseX() const override {
        fault_.at("MouseX");
        return x_;
    }
    void setMouseX(int16_t v) override {
        fault_.at("MouseX");
        x_ = v;
    }
    int16_t MouseY() const override { return y_; }
    void setMouseY(int16_t v) override { y_ = v; }
    int16_t User() const override { return 0; }
    void setUser(int16_t) override {}
    VARIANT BmpImage() const override { return VARIANT(); }
    void setBmpImage(const VARIANT&) override {}
    QString DllName() const override {
        fault_.at("DllName");
        return QStringLiteral("Guasto_Oggetto");
    }
    void setDllName(const QString&) override {}
    void Gsave(StateArray& out) override {
        fault_.at("Gsave");
        out[1] = VARIANT(fault_.member());
    }
    void Gload(StateArray& in) override {
        fault_.set(in[1].toText());
        fault_.at("Gload");
    }
    void proprietà() override { fault_.at("proprietà"); }
    void Esegui(NomletCollection&, OggettiCollection&) override { fault_.at("Esegui"); }

  private:
    Fault fault_;
    QString name_ = QStringLiteral("Oggetto guasto");
    int16_t x_ = 0, y_ = 0;
};

class FaultyLaw : public _EstensioneLeggi {
  public:
    explicit FaultyLaw(QString fault = QString()) : fault_(std::move(fault)) {}
    int16_t ArenaExtX() const override { return 0; }
    void setArenaExtX(int16_t) override {}
    int16_t ArenaExtY() const override { return 0; }
    void setArenaExtY(int16_t) override {}
    QString Nome() const override {
        fault_.at("Nome");
        return QStringLiteral("Legge guasta");
    }
    void setNome(const QString&) override { fault_.at("Nome"); }
    void GSave(StateArray& out) override {
        fault_.at("Gsave");
        out[1] = VARIANT(fault_.member());
    }
    void GLoad(StateArray& in) override {
        fault_.set(in[1].toText());
        fault_.at("Gload");
    }
    void Esegui(NomletCollection&, SensiCollection&) override { fault_.at("Esegui"); }
    void Proprietà() override { fault_.at("proprietà"); }

  private:
    Fault fault_;
};

// Libraries that fail before anything can be asked of them.
class SenseNameFault : public FaultySense {
  public:
    SenseNameFault() : FaultySense(QStringLiteral("Nome")) {}
};
class ObjectNameFault : public FaultyObject {
  public:
    ObjectNameFault() : FaultyObject(QStringLiteral("Name!")) {}
};
class LawNameFault : public FaultyLaw {
  public:
    LawNameFault() : FaultyLaw(QStringLiteral("Nome")) {}
};
class SenseCreationFault : public FaultySense {
  public:
    SenseCreationFault() { throw std::runtime_error("faulty plug-in: creation"); }
};
class ObjectCreationFault : public FaultyObject {
  public:
    ObjectCreationFault() { throw ForeignFault{}; }
};
class SenseSecondFault : public FaultySense {
  public:
    SenseSecondFault() {
        failAfterFirstInstance();
        setNome(QStringLiteral("Senso una volta"));
    }
};
class ObjectSecondFault : public FaultyObject {
  public:
    ObjectSecondFault() {
        failAfterFirstInstance();
        setName(QStringLiteral("Oggetto una volta"));
    }
};

// Steady plug-ins: each counts the calls the host makes and reports the
// counts through Gsave (element 1 the steps, 2 the pictures given back, 3
// the dialogs).
class SteadySense : public EstensioneSensi {
  public:
    SteadySense() {
        setNome(QStringLiteral("Senso regolare"));
        setDllName(QStringLiteral("Regolare_Senso"));
    }
    void Esegui(int16_t&, NomletCollection&, OggettiCollection&, std::shared_ptr<_NomClass>&,
                uint8_t&) override {
        ++steps_;
    }
    void setNumImage(int16_t) override { ++cleared_; }
    void proprietà(NomletCollection&, OggettiCollection&) override { ++dialogs_; }
    void Gsave(StateArray& out) override { report(out, steps_, cleared_, dialogs_); }

    static void report(StateArray& out, int a, int b, int c) {
        out[1] = VARIANT(a);
        out[2] = VARIANT(b);
        out[3] = VARIANT(c);
    }

  private:
    int steps_ = 0, cleared_ = 0, dialogs_ = 0;
};

class SteadyObject : public EstensioneOggetti {
  public:
    SteadyObject() {
        setName(QStringLiteral("Oggetto regolare"));
        setDllName(QStringLiteral("Regolare_Oggetto"));
    }
    void Esegui(NomletCollection&, OggettiCollection&) override { ++steps_; }
    void proprietà() override { ++dialogs_; }
    void Gsave(StateArray& out) override { SteadySense::report(out, steps_, 0, dialogs_); }

  private:
    int steps_ = 0, dialogs_ = 0;
};

class SteadyLaw : public EstensioneLeggi {
  public:
    SteadyLaw() { setNome(QStringLiteral("Legge regolare")); }
    void Esegui(NomletCollection&, SensiCollection&) override { ++steps_; }
    void Proprietà() override { ++dialogs_; }
    void GSave(StateArray& out) override { SteadySense::report(out, steps_, 0, dialogs_); }

  private:
    int steps_ = 0, dialogs_ = 0;
};
