#pragma once

#include <QObject>
#include <QString>

#include "app/core/SimulationState.h"
#include "app/core/WorldEdits.h"

namespace zo {

// The world as a document: its file name, its history of edits, and
// whether it changed since it was opened or saved.
class WorldDocument : public QObject {
    Q_OBJECT
  public:
    static inline const QString kUntitled =
        QStringLiteral(QT_TRANSLATE_NOOP("Message", "Senza nome"));
    explicit WorldDocument(SimulationState& state, QObject* parent = nullptr);
    QString name() const { return name_; }
    bool isModified() const { return edits_.isModified(); }
    WorldEdits& edits() { return edits_; }
    // A world opened or made under this name (a file name, an example's, or
    // empty for a new one): no history, nothing changed.
    void setOpened(const QString& name);
    // Written under this name: the history's clean point.
    void setSaved(const QString& name);

  signals:
    // The name or the modified mark changed.
    void changed();

  private:
    void setName(const QString& name);

    WorldEdits edits_;
    QString name_ = kUntitled;
};

}  // namespace zo
