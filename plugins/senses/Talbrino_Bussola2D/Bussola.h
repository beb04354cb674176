#pragma once

#include <QString>
#include <cstdint>

#include "zo/Types.h"

class _NomClass;
class _EstensioneOggetti;

namespace talbrino_bussola2d {

inline const QString kDllName = QStringLiteral("Talbrino_Bussola2D");
inline const QString kDefaultName = QStringLiteral("Talbrino Bussola-2D 1.0");
inline const QString kDialogCaption = QStringLiteral("Talbrino Bussola 2D 1.0");

// The position last chosen in any compass of the library; only saved and restored.
int16_t& lastChosenNumber();

// The compass: does the object the user chose lie in a given direction from
// the creature? The object is named by its position in the objects.
class Bussola {
  public:
    // Positions the chooser offers: what the 8-bit chosen number can hold.
    static constexpr int kMaxChoice = 255;

    QString nome = kDefaultName;
    uint8_t chosenNumber = 0;  // 1.. position of the chosen object; 0 none
    QString chosenName;        // its name when chosen

    // Sets risultato to 1 when the chosen object lies strictly in the cell's
    // direction from the creature, else 0. With no object chosen, or none at
    // that position, risultato keeps the cell's input.
    void Esegui(int16_t sw, const OggettiCollection& oggetti, const _NomClass& creature,
                uint8_t& risultato) const;
    // One creature's cells in cell order, as Esegui for each in turn, from
    // the position given.
    void EseguiCelle(const int16_t* sw, uint8_t* risultato, int count,
                     const OggettiCollection& oggetti, int x, int y) const;

    // The user chose the entry 'name' at 'position' (from 1).
    void choose(const QString& name, int position);

    // 1 chosen number (8-bit), 2 last chosen number (the library's), 3 chosen
    // name, 4 display name.
    void Gsave(StateArray& out) const;
    void Gload(const StateArray& in);

  private:
    static uint8_t look(int16_t sw, const _EstensioneOggetti& object, int x, int y);
};

}  // namespace talbrino_bussola2d
