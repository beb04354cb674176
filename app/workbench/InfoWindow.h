#pragma once

#include <QList>
#include <QWidget>

#include "app/core/RunControl.h"

class QLineEdit;

namespace zo {

// "Informazioni simulazione": the figures, kept up to date while it is open.
class InfoWindow : public QWidget {
    Q_OBJECT
  public:
    InfoWindow(const SimulationInfo& info, QWidget* parent = nullptr);
    QString figure(int row) const;
    void setInfo(const SimulationInfo& info);

  private:
    QList<QLineEdit*> figures_;
};

}  // namespace zo
