#pragma once

#include "EstensioniSensi.h"

// A well-formed sense for the runtime's tests.
class TestSense : public EstensioneSensi {
  public:
    TestSense() {
        setDllName(QStringLiteral("ProvaSenso"));
        setNome(QStringLiteral("Senso di prova"));
    }
};
