#pragma once

#include <QString>

#include "EstensioniSensi.h"

namespace zo::sense {

// The members a sense answers the same way whatever it does: its library
// name (puts ignored) and no pictures to draw.
class PlainSense : public _EstensioneSensi {
  public:
    explicit PlainSense(QString dllName) : dllName_(std::move(dllName)) {}

    QString DllName() const override { return dllName_; }
    void setDllName(const QString&) override {}
    int16_t NumImage() const override { return 0; }
    void setNumImage(int16_t) override {}
    void GetImage(ImageArray&) override {}

  private:
    QString dllName_;
};

}  // namespace zo::sense
