#pragma once

#include <QImage>

#include "EstensioniLeggi.h"
#include "EstensioniOggetti.h"
#include "EstensioniSensi.h"
#include "zo/Failure.h"

// Plug-ins whose settings go through files. Each saves fewer than twelve
// values and refuses a restore whose unwritten values are not the text 0,
// so a load that succeeds shows that the host handed them back that way.
namespace filetest {

inline void requireZeros(const StateArray& in, int from) {
    for (int i = from; i <= StateArray::kUpper; ++i)
        if (in[i].kind() != VARIANT::Kind::Text || in[i].toDouble() != 0)
            throw zo::Failure("unwritten setting is not the text 0");
}

// Two law libraries: N picks the name and the defaults.
template <int N>
class SettingsLaw : public EstensioneLeggi {
  public:
    SettingsLaw() { setNome(N == 1 ? QStringLiteral("Legge Alfa") : QStringLiteral("Legge Beta")); }
    void GSave(StateArray& out) override {
        out[1] = level_;
        out[2] = label_;
    }
    void GLoad(StateArray& in) override {
        requireZeros(in, 3);
        level_ = in[1].toInt16();
        label_ = in[2].toText();
    }

  private:
    int16_t level_ = N;
    QString label_ = QStringLiteral("iniziale");
};

// An object with a picture; element 5 = "rifiuta" makes it refuse its state.
class Stone : public EstensioneOggetti {
  public:
    Stone() {
        setName(QStringLiteral("Pietra"));
        setDllName(QStringLiteral("FilePietra"));
        QImage img(16, 16, QImage::Format_RGB32);
        img.fill(Qt::darkGray);
        setBmpImage(VARIANT(zo::makePicture(img)));
    }
    void Gsave(StateArray& out) override {
        out[1] = MouseY();
        out[2] = MouseX();
        out[3] = Name();
        out[4] = weight_;
    }
    void Gload(StateArray& in) override {
        if (in[5].toText().trimmed() == QStringLiteral("rifiuta")) throw zo::Failure("refused");
        requireZeros(in, 5);
        setMouseY(in[1].toInt16());
        setMouseX(in[2].toInt16());
        setName(in[3].toText());
        weight_ = in[4].toByte();
    }

  private:
    uint8_t weight_ = 1;
};

// A sense with a real-valued setting.
class Eye : public EstensioneSensi {
  public:
    Eye() {
        setNome(QStringLiteral("Occhio"));
        setDllName(QStringLiteral("FileOcchio"));
    }
    void Gsave(StateArray& out) override {
        out[1] = range_;
        out[2] = Nome();
    }
    void Gload(StateArray& in) override {
        requireZeros(in, 3);
        range_ = in[1].toSingle();
        setNome(in[2].toText());
    }

  private:
    float range_ = 1.0f;
};

}  // namespace filetest
