#pragma once

#include "EstensioniLeggi.h"
#include "EstensioniOggetti.h"
#include "EstensioniSensi.h"

// Small plug-ins for the discovery tests; N picks the display name.
inline const char* testName(int n) {
    switch (n) {
        case 1:
            return "Senso Uno";
        case 2:
            return "Senso Due";
        case 3:
            return "SENSO UNO";  // the first name again, in other case
        case 4:
            return "Legge di prova";
        default:
            return "Oggetto di prova";
    }
}

template <int N>
class NumberedSense : public EstensioneSensi {
  public:
    NumberedSense() { setNome(QString::fromUtf8(testName(N))); }
};

class TestLaw : public EstensioneLeggi {
  public:
    TestLaw() { setNome(QString::fromUtf8(testName(4))); }
};

class TestObject : public EstensioneOggetti {
  public:
    TestObject() { setName(QString::fromUtf8(testName(5))); }
};

// Plug-ins that count how often their dialog was opened; Gsave reports the
// count in field 0, so a test sees it through the interface alone.
class CountingSense : public EstensioneSensi {
  public:
    CountingSense() {
        setNome(QStringLiteral("Conta"));
        setDllName(QStringLiteral("HostSenso"));
    }
    void proprietà(NomletCollection&, OggettiCollection&) override { ++dialogs_; }
    void Gsave(StateArray& out) override { out[0] = VARIANT(dialogs_); }

  private:
    int dialogs_ = 0;
};

class CountingLaw : public EstensioneLeggi {
  public:
    CountingLaw() { setNome(QStringLiteral("Regola")); }
    void Proprietà() override { ++dialogs_; }
    void GSave(StateArray& out) override { out[0] = VARIANT(dialogs_); }

  private:
    int dialogs_ = 0;
};

class CountingObject : public EstensioneOggetti {
  public:
    CountingObject() {
        setName(QStringLiteral("Sasso"));
        setDllName(QStringLiteral("HostOggetto"));
    }
    void proprietà() override { ++dialogs_; }
    void Gsave(StateArray& out) override { out[0] = VARIANT(dialogs_); }

  private:
    int dialogs_ = 0;
};
