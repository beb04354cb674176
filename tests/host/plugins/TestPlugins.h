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
