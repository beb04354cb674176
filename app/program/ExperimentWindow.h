#pragma once

#include <QDialog>
#include <QJsonObject>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QProcess;
class QProgressBar;
class QTimer;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace zo {

class FileCommands;
class MainWindow;
class PluginCatalogue;
class SimulationState;

// "Esperimento…": an experiment over the world on screen, authored from its
// plug-ins' named settings and run in the background by the program itself
// without a window (ZO2 --headless --experiment), while the workbench stays
// usable. When it ends, the summary plot of a chosen statistic.
class ExperimentWindow : public QDialog {
    Q_OBJECT

  public:
    ExperimentWindow(SimulationState& state, PluginCatalogue& catalogue, FileCommands& files,
                     QString programDir, QWidget* parent = nullptr);
    ~ExperimentWindow() override;

    // Lists the named settings of the world on screen, keeping typed values.
    void refresh();
    // The experiment as authored, without its world.
    QJsonObject experiment(QString* error) const;
    // Takes the counts and the varied values of an experiment file.
    void take(const QJsonObject& experiment);

    void start();
    void stop();
    void resume();
    bool running() const;

    QTableWidget* table() const { return table_; }
    QSpinBox* repetitions() const { return repetitions_; }
    QSpinBox* cycles() const { return cycles_; }
    QSpinBox* every() const { return every_; }
    QLineEdit* folder() const { return folder_; }
    QProgressBar* progress() const { return progress_; }
    // The runs in progress, each with how far it has come.
    QLabel* runningRuns() const { return running_; }
    void showRunningRuns();
    QLabel* status() const { return status_; }
    QLabel* plot() const { return plot_; }
    QComboBox* statistic() const { return statistic_; }

  signals:
    void ended(bool allRan);

  private:
    void launch(const QStringList& arguments);
    void readProgress();
    void finished(int code);
    void showPlot();
    void saveFile();
    void openFile();

    SimulationState& state_;
    PluginCatalogue& catalogue_;
    FileCommands& files_;
    QString programDir_;
    QTableWidget* table_;
    QSpinBox* repetitions_;
    QSpinBox* cycles_;
    QSpinBox* every_;
    QLineEdit* folder_;
    QPushButton* start_;
    QPushButton* stop_;
    QPushButton* resume_;
    QProgressBar* progress_;
    QLabel* status_;
    QLabel* running_;
    QTimer* runsTimer_;
    QLabel* plot_;
    QComboBox* statistic_;
    QProcess* process_ = nullptr;
    QByteArray errors_;
};

// Opens the window from Strumenti → "Esperimento…".
void installExperimentWindow(MainWindow& main, SimulationState& state, PluginCatalogue& catalogue,
                             FileCommands& files, const QString& programDir);

}  // namespace zo
