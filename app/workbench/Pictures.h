#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

namespace zo {

// The workbench's own pictures, drawn in code so they stay crisp at any
// device pixel ratio.
namespace pictures {

// Toolbar pictures, by name: "nuova", "apri", "salva", "avvia", "avvia2",
// "pausa", "leggi", "sensi", "oggetti", "rete", "tracer", "commenti",
// "best_on", "best_off", "grafica_on", "grafica_off", "help".
QIcon toolIcon(const QString& name);
// One picture of a tool icon at a given size in device pixels.
QImage toolImage(const QString& name, int size);

// The program's icon, at every size it is drawn in.
QIcon appIcon();

// Backdrops of the main window and of the small windows.
QImage backdrop(int width, int height, int seed);

}  // namespace pictures
}  // namespace zo
