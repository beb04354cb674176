#pragma once

#include <QStringList>

#include "PluginCatalogue.h"
#include "app/core/SimulationState.h"

namespace zo {

// Putting plug-ins into the world and taking them out again: the insertion
// slots of the arena pop-up, object placement with the mouse, the manager
// windows' commands and the list of available plug-ins. Window-free; the
// menus and windows only pass slot and line numbers on.
class PluginHost {
  public:
    static inline const QString kEmptySlot = QStringLiteral(QT_TRANSLATE_NOOP("Message", "Vuoto"));

    PluginHost(SimulationState& state, PluginCatalogue& catalogue);

    // Display names of the available plug-ins of a kind, in slot order.
    QStringList availableNames(PluginKind kind) const;
    // Display names of the inserted plug-ins of a kind, in collection order.
    QStringList insertedNames(PluginKind kind) const;
    // "Elenco Plug-In disponibili:": DllName of the senses, Nome of the laws,
    // DllName of the objects.
    QStringList availableList() const;
    // One line per library that could not be loaded: its name and why.
    QStringList notLoadedList() const;

    // The arena pop-up (slots from 1). Each returns whether something was
    // inserted or armed. The sense and the law open their dialog.
    bool insertLaw(int slot);
    bool insertSense(int slot);
    bool armPlacement(int slot);
    // A left press while placement is armed: one new object at the point,
    // and the world drawn again with it.
    bool placeObject(double x, double y);

    // The manager windows (slots from 1, lines from 0). Numbering counts the
    // collection before the new plug-in; no dialog opens.
    bool managerInsert(PluginKind kind, int slot);
    void properties(PluginKind kind, int line);
    void remove(PluginKind kind, int line);
    void removeAll(PluginKind kind);

    // What slot `slot` (from 1) of a kind's available list stands for: the
    // library its entry was made from, the entry itself and its caption.
    // All empty outside the list.
    struct Slot {
        QString library;
        PluginInstance available;
        QString caption;
    };
    Slot slotAt(PluginKind kind, int slot) const;

  private:
    // A new instance of the library behind available entry `slot`; null
    // when the slot is empty or the class is not created.
    PluginInstance createFromSlot(PluginKind kind, int slot);

    SimulationState& s_;
    PluginCatalogue& catalogue_;
};

}  // namespace zo
