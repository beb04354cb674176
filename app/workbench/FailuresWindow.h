#pragma once

#include <QDialog>

class QTableWidget;

namespace zo {

// "Errori nei plug-in": the failures the program passed over to keep the
// world running, counted by place and plug-in, with the last message of each.
class FailuresWindow : public QDialog {
    Q_OBJECT
  public:
    explicit FailuresWindow(QWidget* parent = nullptr);

    // Reads the counts again.
    void refresh();
    QTableWidget* table() const { return table_; }

    // The status bar's note for `count` failures; empty for none.
    static QString noteText(uint64_t count);

  signals:
    // The counts were cleared by the user.
    void forgotten();

  private:
    QTableWidget* table_;
};

}  // namespace zo
