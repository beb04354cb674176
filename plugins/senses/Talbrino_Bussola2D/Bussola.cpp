/*
 * Answers, for one creature or for a batch of cells, whether the object chosen by position lies
 * left of, right of, above or below the creature, by the high byte of each cell's switch word. The
 * chosen number, the chosen name and the library-wide last choice are saved and restored together;
 * the last choice is one function-local static shared by every compass.
 */
#include "Bussola.h"

#include "EstensioniOggetti.h"
#include "plugins/senses/common/SwitchWord.h"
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
    risultato = look(sw, *object, creature.Xpos(), creature.Ypos());
}

void Bussola::EseguiCelle(const int16_t* sw, uint8_t* risultato, int count,
                          const OggettiCollection& oggetti, int x, int y) const {
    if (chosenNumber == 0 || chosenNumber > oggetti.Count()) return;
    const auto& object = oggetti.Item(chosenNumber);
    if (!object) return;
    for (int i = 0; i < count; ++i) risultato[i] = look(sw[i], *object, x, y);
}

uint8_t Bussola::look(int16_t sw, const _EstensioneOggetti& object, int x, int y) {
    const int d = zo::sense::highByte(sw);
    // Below 64 tests for a lower X, below 128 a higher X, below 192 a lower Y, and otherwise a
    // higher Y; for example, high byte 80 with the object at X 10 and the creature at X 5 gives 1.
    if (d < 64) return object.MouseX() < x;
    if (d < 128) return object.MouseX() > x;
    if (d < 192) return object.MouseY() < y;
    return object.MouseY() > y;
}

void Bussola::choose(const QString& name, int position) {
    // A position outside 1..255 throws before any field changes, so the previous choice stays.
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
