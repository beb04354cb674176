#pragma once

#include <QListWidget>
#include <QMenu>
#include <QWidget>
#include <functional>

#include "app/core/WorldEdits.h"
#include "app/host/PluginHost.h"

namespace zo {

// "Sensi inseriti", "Leggi inserite." and "Oggetti inseriti": the plug-ins
// of one kind in the world, with a pop-up to insert, remove and open them.
class ManagerWindow : public QWidget {
    Q_OBJECT
  public:
    ManagerWindow(PluginKind kind, PluginHost& host, QWidget* parent = nullptr);
    // "Sensi", "Leggi" or "Oggetti": one window of each kind is open at most.
    static QString objectNameOf(PluginKind kind);
    // Rebuilds the slots and the list from the collections.
    void refresh();
    QListWidget* list() const { return list_; }
    QMenu* modifica() const { return modifica_; }
    // The pop-up commands, on the selected line.
    void insertSlot(int slot);
    void removeSelected();
    void removeAll();
    void openSelected();
    // Inserting and removing become edits of the world's history.
    void setEdits(WorldEdits* edits) { edits_ = edits; }
    // The list again from the collections.
    void showInserted();

  signals:
    // A plug-in was inserted or removed.
    void worldChanged();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool edit(const char* name, const std::function<bool()>& change);

    PluginKind kind_;
    PluginHost& host_;
    QListWidget* list_;
    QMenu* modifica_;
    QMenu* inserisci_;
    WorldEdits* edits_ = nullptr;
};

}  // namespace zo
