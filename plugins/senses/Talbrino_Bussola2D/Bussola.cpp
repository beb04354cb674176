#include "Bussola.h"

#include "EstensioniOggetti.h"
#include "SwitchWord.h"
#include "zo/Failure.h"
#include "zo/NomClassInterface.h"

namespace talbrino_bussola2d {

int16_t& lastChosenNumber() {
    static int16_t last = 0;
    return last;
}

void Bussola::Esegui(int16_t sw, const OggettiCollection& oggetti, const _NomClass& creature,
                     uint8_t& risultato) const {
    if (chosenNumber == 0 || chosenNumber > oggetti.Count()) return;
    const auto& object = oggetti.Item(chosenNumber);
    if (!object) return;  // an empty entry points nowhere, as no choice does
    const int d = zo::sense::highByte(sw);
    if (d < 64)
        risultato = object->MouseX() < creature.Xpos();
    else if (d < 128)
        risultato = object->MouseX() > creature.Xpos();
    else if (d < 192)
        risultato = object->MouseY() < creature.Ypos();
    else
        risultato = object->MouseY() > creature.Ypos();
}

void Bussola::choose(const QString& name, int position) {
    if (position < 1 || position > kMaxChoice)
        throw zo::OutOfRange("compass choice " + std::to_string(position));
    chosenName = name;
    chosenNumber = static_cast<uint8_t>(position);
    lastChosenNumber() = static_cast<int16_t>(position);
}

void Bussola::Gsave(StateArray& out) const {
    out[1] = chosenNumber;
    out[2] = lastChosenNumber();
    out[3] = chosenName;
    out[4] = nome;
}

void Bussola::Gload(const StateArray& in) {
    chosenNumber = in[1].toByte();
    lastChosenNumber() = in[2].toInt16();
    chosenName = in[3].toText();
    nome = in[4].toText();
}

}  // namespace talbrino_bussola2d
