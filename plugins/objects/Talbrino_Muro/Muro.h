#pragma once

#include <QString>
#include <cstdint>

#include "zo/Types.h"

namespace talbrino_muro {

inline const QString kDllName = QStringLiteral("Talbrino_Muro");
inline const QString kDefaultName = QStringLiteral("Talbrino Muro 1.0");
inline const QString kDialogCaption = QStringLiteral("Talbrino Muro 1.0");
inline constexpr int32_t kId = 26431;

// The wall: a fixed obstacle. It cancels the horizontal or vertical step of
// any creature whose next position would fall on it, and each collision costs
// the creature 2 units of energy.
class Muro {
  public:
    static constexpr int kCharge = 2;

    QString name = kDefaultName;
    int16_t mouseX = 0;
    int16_t mouseY = 0;

    void Esegui(const NomletCollection& nomlet) const;

    // 1 MouseX, 2 MouseY, 3 display name.
    void Gsave(StateArray& out) const;
    void Gload(const StateArray& in);
};

// The wall's 23 x 23 picture, also shown on its dialog.
zo::Picture picture();

}  // namespace talbrino_muro
