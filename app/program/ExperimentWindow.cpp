/*
 * A dialog that turns the named settings of the plug-ins in the current world into an experiment
 * description. It runs that description through the ZO2 program in programDir_ started with
 * --headless, shows its progress and plots its summary. refresh() builds one table row per library
 * and setting, and experiment() and take() convert between that table plus the spin boxes and a
 * JSON object. start() and saveFile() write that object beside a saved copy of the world. launch()
 * starts the QProcess: its standard error feeds readProgress(), its end reaches finished(), and
 * meanwhile a timer polls the experiment folder. Every step reads the folder field's current text,
 * so editing it redirects all of them.
 */
#include "ExperimentWindow.h"

#include <QComboBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "app/headless/Experiment.h"
#include "app/host/PluginSettings.h"
#include "app/persistence/FileCommands.h"
#include "app/workbench/MainWindow.h"
#include "zo/Dialogs.h"

namespace zo {

namespace {

// The order matches the header labels set in the constructor; only cells in kValues are left
// editable.
enum Column { kPlugin, kSetting, kValue, kBounds, kValues };

// With 15 significant digits, 0.1 shows as 0.1 and 2500 as 2500, without the trailing noise of a
// longer expansion.
QString number(double v) {
    return QString::number(v, 'g', 15);
}

// "100, 200, 400" or "500:1500:500" (from:to:step); an empty text varies nothing.
std::optional<QJsonValue> valuesOf(const QString& text) {
    const QString t = text.trimmed();
    if (t.contains(u':')) {
        const QStringList parts = t.split(u':');
        if (parts.size() != 3) return std::nullopt;
        QJsonObject range;
        const char* keys[] = {"from", "to", "step"};
        for (int i = 0; i < 3; ++i) {
            bool ok = false;
            const double v = parts[i].trimmed().toDouble(&ok);
            if (!ok) return std::nullopt;
            range[QString::fromLatin1(keys[i])] = v;
        }
        return range;
    }
    QJsonArray list;
    for (const QString& part : t.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const double v = part.trimmed().toDouble(&ok);
        if (!ok) return std::nullopt;
        list.append(v);
    }
    return list;
}

// The inverse of valuesOf, for display. A range object becomes "from:to:step"; anything else is
// read as an array and joined with ", ", so a value that is neither shows as empty text.
QString textOf(const QJsonValue& v) {
    if (v.isObject()) {
        const QJsonObject r = v.toObject();
        return number(r.value(QStringLiteral("from")).toDouble()) + u':' +
               number(r.value(QStringLiteral("to")).toDouble()) + u':' +
               number(r.value(QStringLiteral("step")).toDouble());
    }
    QStringList parts;
    for (const QJsonValue& x : v.toArray()) parts << number(x.toDouble());
    return parts.join(QStringLiteral(", "));
}

}  // namespace

ExperimentWindow::ExperimentWindow(SimulationState& state, PluginCatalogue& catalogue,
                                   FileCommands& files, QString programDir, QWidget* parent)
    : QDialog(parent),
      state_(state),
      catalogue_(catalogue),
      files_(files),
      programDir_(std::move(programDir)) {
    setObjectName(QStringLiteral("ExperimentWindow"));
    setWindowTitle(tr("Esperimento"));
    auto* layout = new QVBoxLayout(this);

    layout->addWidget(new QLabel(
        tr("Valori da provare: un elenco (100, 200, 400) oppure da:a:passo (500:1500:500)."),
        this));
    table_ = new QTableWidget(0, 5, this);
    table_->setHorizontalHeaderLabels(
        {tr("Plug-in"), tr("Impostazione"), tr("Valore"), tr("Limiti"), tr("Valori")});
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->hide();
    table_->setMinimumHeight(160);
    layout->addWidget(table_);

    auto* form = new QFormLayout;
    auto spin = [this](int low, int high, int value) {
        auto* s = new QSpinBox(this);
        s->setRange(low, high);
        s->setValue(value);
        return s;
    };
    // Defaults are 3 repetitions, 5000 cycles and an interval of 100, and none can go below 1.
    repetitions_ = spin(1, 1000, 3);
    cycles_ = spin(1, 100000000, 5000);
    every_ = spin(1, 100000000, 100);
    form->addRow(tr("Ripetizioni"), repetitions_);
    form->addRow(tr("Cicli"), cycles_);
    form->addRow(tr("Intervallo"), every_);
    folder_ = new QLineEdit(this);
    // The default folder lies under the Documents folder and is named with the time the window was
    // built. Nothing is created on disk until an experiment starts.
    folder_->setText(
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
            .filePath(QStringLiteral("ZO2/") + tr("Esperimento") +
                      QDateTime::currentDateTime().toString(QStringLiteral("-yyyyMMdd-hhmmss"))));
    form->addRow(tr("Cartella"), folder_);
    layout->addLayout(form);

    auto* buttons = new QHBoxLayout;
    auto button = [&](const QString& text, auto slot) {
        auto* b = new QPushButton(text, this);
        // Without auto-default, pressing Enter while editing a value or the folder does not press
        // a button and start an experiment.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    start_ = button(tr("Avvia"), [this] { start(); });
    stop_ = button(tr("Ferma"), [this] { stop(); });
    resume_ = button(tr("Riprendi"), [this] { resume(); });
    button(tr("Salva…"), [this] { saveFile(); });
    button(tr("Apri…"), [this] { openFile(); });
    button(tr("Apri cartella"),
           [this] { QDesktopServices::openUrl(QUrl::fromLocalFile(folder_->text())); });
    layout->addLayout(buttons);
    stop_->setEnabled(false);

    progress_ = new QProgressBar(this);
    // A range of 0..1 rather than 0..0 shows an empty bar instead of a busy indicator until
    // progress arrives.
    progress_->setRange(0, 1);
    progress_->setValue(0);
    layout->addWidget(progress_);
    status_ = new QLabel(this);
    status_->setWordWrap(true);
    layout->addWidget(status_);
    running_ = new QLabel(this);
    running_->setObjectName(QStringLiteral("corseInCorso"));
    running_->setWordWrap(true);
    layout->addWidget(running_);
    // Each run flushes its statistics row by row: how far it has come is read
    // from its partial file, once a second while the experiment runs.
    runsTimer_ = new QTimer(this);
    runsTimer_->setInterval(1000);
    connect(runsTimer_, &QTimer::timeout, this, &ExperimentWindow::showRunningRuns);

    auto* chooser = new QHBoxLayout;
    chooser->addWidget(new QLabel(tr("Statistica"), this));
    statistic_ = new QComboBox(this);
    chooser->addWidget(statistic_, 1);
    layout->addLayout(chooser);
    connect(statistic_, &QComboBox::currentTextChanged, this, [this] { showPlot(); });
    plot_ = new QLabel(this);
    plot_->setAlignment(Qt::AlignCenter);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(plot_);
    scroll->setWidgetResizable(true);
    scroll->setMinimumHeight(240);
    layout->addWidget(scroll, 1);
    resize(760, 720);
    // The table is filled from the world as it is now; installExperimentWindow refreshes it again
    // each time the window is opened.
    refresh();
}

ExperimentWindow::~ExperimentWindow() {
    // The experiment goes on by itself; the window only stops watching it.
    if (process_) process_->disconnect(this);
}

void ExperimentWindow::refresh() {
    // Text typed in the values column is kept under its plugin.setting key across the rebuild, so
    // it survives for settings still in the world. Rows for settings no longer present disappear
    // with their text.
    std::map<QString, QString> typed;
    for (int r = 0; r < table_->rowCount(); ++r)
        typed[table_->item(r, kPlugin)->text() + u'.' + table_->item(r, kSetting)->text()] =
            table_->item(r, kValues)->text();
    table_->setRowCount(0);
    std::set<QString> listed;
    for (const auto& p : pluginsInWorld(state_, catalogue_)) {
        // Plug-ins without named settings get no row.
        if (!p.named) continue;
        for (const auto& s : p.named->namedSettings()) {
            // A library's instances share one row: the experiment sets them all.
            const QString key = p.library + u'.' + s.name;
            // The value and bounds shown come from the first instance met.
            if (!listed.insert(key).second) continue;
            const int r = table_->rowCount();
            table_->insertRow(r);
            auto fixed = [&](int column, const QString& text) {
                auto* item = new QTableWidgetItem(text);
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                table_->setItem(r, column, item);
            };
            fixed(kPlugin, p.library);
            fixed(kSetting, s.name);
            fixed(kValue, number(s.value));
            fixed(kBounds, number(s.lower) + QStringLiteral(" – ") + number(s.upper));
            table_->setItem(r, kValues, new QTableWidgetItem(typed[key]));
        }
    }
    table_->resizeColumnsToContents();
}

// Rows with blank values are left out of vary. The first row valuesOf rejects stops the build,
// writes a message through error, which must not be null, and returns an empty object. The seed is
// always 1. Example: library Lib, setting speed, values "1,2" give vary {"Lib.speed": [1, 2]}.
QJsonObject ExperimentWindow::experiment(QString* error) const {
    QJsonObject vary;
    for (int r = 0; r < table_->rowCount(); ++r) {
        const QString text = table_->item(r, kValues)->text();
        if (text.trimmed().isEmpty()) continue;
        const QString key =
            table_->item(r, kPlugin)->text() + u'.' + table_->item(r, kSetting)->text();
        const auto values = valuesOf(text);
        if (!values) {
            *error = tr("Valori non validi per %1: %2").arg(key, text);
            return {};
        }
        vary[key] = *values;
    }
    QJsonObject o;
    o[QStringLiteral("cycles")] = cycles_->value();
    o[QStringLiteral("every")] = every_->value();
    o[QStringLiteral("repetitions")] = repetitions_->value();
    o[QStringLiteral("seed")] = 1;
    o[QStringLiteral("vary")] = vary;
    return o;
}

void ExperimentWindow::take(const QJsonObject& o) {
    // A missing or non-numeric number keeps the spin box's current value through toInt's default.
    // Every row's values are replaced, and a row is cleared when the object does not vary it; keys
    // with no row in the current world are ignored.
    repetitions_->setValue(o.value(QStringLiteral("repetitions")).toInt(repetitions_->value()));
    cycles_->setValue(o.value(QStringLiteral("cycles")).toInt(cycles_->value()));
    every_->setValue(o.value(QStringLiteral("every")).toInt(every_->value()));
    const QJsonObject vary = o.value(QStringLiteral("vary")).toObject();
    for (int r = 0; r < table_->rowCount(); ++r) {
        const QString key =
            table_->item(r, kPlugin)->text() + u'.' + table_->item(r, kSetting)->text();
        table_->item(r, kValues)->setText(vary.contains(key) ? textOf(vary.value(key)) : QString());
    }
}

bool ExperimentWindow::running() const {
    return process_ && process_->state() != QProcess::NotRunning;
}

void ExperimentWindow::start() {
    if (running()) return;
    QString error;
    QJsonObject o = experiment(&error);
    if (!error.isEmpty()) {
        status_->setText(error);
        return;
    }
    const QDir dir(folder_->text());
    if (!QDir().mkpath(dir.path())) {
        status_->setText(tr("Impossibile creare la cartella %1").arg(dir.path()));
        return;
    }
    // The world as it is on screen now, beside the experiment.
    const QString world = dir.filePath(QStringLiteral("world.zos"));
    // A folder that already holds experiment.json keeps its world.zos. Otherwise the world on
    // screen is saved there first, and if that fails nothing is started.
    if (!QFileInfo::exists(dir.filePath(QStringLiteral("experiment.json"))) &&
        !files_.saveCopy(world)) {
        status_->setText(tr("Impossibile scrivere %1").arg(world));
        return;
    }
    // The world is named relative to the folder. The description goes to experiment-in.json, which
    // is passed to the process along with the folder as --out.
    o[QStringLiteral("world")] = QStringLiteral("world.zos");
    const QString file = dir.filePath(QStringLiteral("experiment-in.json"));
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(QJsonDocument(o).toJson()) < 0) {
        status_->setText(tr("Impossibile scrivere %1").arg(file));
        return;
    }
    f.close();
    launch({QStringLiteral("--headless"), QStringLiteral("--experiment"), file,
            QStringLiteral("--out"), dir.path()});
}

void ExperimentWindow::resume() {
    if (running()) return;
    // Resuming passes only the folder, and no new JSON is written.
    launch({QStringLiteral("--headless"), QStringLiteral("--resume"), folder_->text()});
}

void ExperimentWindow::stop() {
    // terminate only asks the process to end; the buttons change back when finished() runs.
    if (running()) process_->terminate();
}

void ExperimentWindow::launch(const QStringList& arguments) {
    // The previous process is deleted later rather than at once. Collected output, statistics and
    // plot from the previous run are reset here.
    if (process_) process_->deleteLater();
    process_ = new QProcess(this);
    errors_.clear();
    statistic_->clear();
    plot_->clear();
    progress_->setRange(0, 1);
    progress_->setValue(0);
    status_->setText(tr("Esperimento in corso…"));
    connect(process_, &QProcess::readyReadStandardError, this, [this] { readProgress(); });
    connect(process_, &QProcess::finished, this, [this](int code) { finished(code); });
    connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
        // A process that cannot start emits no finished signal, so this path reports it as code
        // -1.
        if (e == QProcess::FailedToStart) finished(-1);
    });
    start_->setEnabled(false);
    resume_->setEnabled(false);
    stop_->setEnabled(true);
    running_->clear();
    runsTimer_->start();
    // Standard output is discarded; only standard error is read, for progress.
    process_->setStandardOutputFile(QProcess::nullDevice());
    process_->start(QDir(programDir_).filePath(QStringLiteral("ZO2")), arguments);
}

void ExperimentWindow::readProgress() {
    // All of standard error is kept and rescanned from the start on each call, so the bar reflects
    // the last matching lines. Example: "4 of 10 runs already done" then "2 of 6 finished" sets
    // base 4, range 0..10 and value 6.
    errors_ += process_->readAllStandardError();
    static const QRegularExpression done(QStringLiteral("(\\d+) of (\\d+) finished"));
    static const QRegularExpression before(QStringLiteral("(\\d+) of (\\d+) runs already done"));
    int base = 0;
    for (const QByteArray& line : errors_.split('\n')) {
        const QString text = QString::fromLocal8Bit(line);
        if (const auto m = before.match(text); m.hasMatch()) {
            base = m.captured(1).toInt();
            progress_->setRange(0, m.captured(2).toInt());
        } else if (const auto d = done.match(text); d.hasMatch()) {
            progress_->setRange(0, base + d.captured(2).toInt());
            progress_->setValue(base + d.captured(1).toInt());
            status_->setText(
                tr("Corse finite: %1 su %2").arg(progress_->value()).arg(progress_->maximum()));
        }
    }
}

void ExperimentWindow::showRunningRuns() {
    const QDir folder(folder_->text());
    // Read each time: the folder may be another experiment's since the last look.
    qint64 runCycles = 0;
    // A missing or unreadable file leaves runCycles at 0, and each run then shows 0%.
    QFile json(folder.filePath(QStringLiteral("experiment.json")));
    if (json.open(QIODevice::ReadOnly))
        runCycles = QJsonDocument::fromJson(json.readAll())
                        .object()
                        .value(QStringLiteral("cycles"))
                        .toInteger();
    const QDir runs(folder.filePath(QStringLiteral("runs")));
    QStringList shown;
    // Leading zeros of the run number are dropped: run-007.csv.part-1 shows as 7, and run-000 as
    // 0.
    static const QRegularExpression number(QStringLiteral("^run-0*(\\d+)\\.csv\\.part-"));
    for (const QString& part :
         runs.entryList({QStringLiteral("run-*.csv.part-*")}, QDir::Files, QDir::Name)) {
        const auto m = number.match(part);
        if (!m.hasMatch()) continue;
        QFile f(runs.filePath(part));
        if (!f.open(QIODevice::ReadOnly)) continue;
        // The last whole row: its first field is the cycle reached.
        f.seek(std::max<qint64>(0, f.size() - 4096));
        const QList<QByteArray> lines = f.readAll().split('\n');
        const QByteArray last = lines.size() > 1 ? lines[lines.size() - 2] : QByteArray();
        bool isNumber = false;
        const qint64 cycle = last.split(',').value(0).toLongLong(&isNumber);
        // Example: a run at cycle 2500 of 5000 shows 50%. The value is capped at 100 and is 0 when
        // the first field is not a number.
        const int percent =
            runCycles > 0 && isNumber ? int(std::min<qint64>(100, cycle * 100 / runCycles)) : 0;
        shown << tr("corsa %1: %2%").arg(m.captured(1)).arg(percent);
    }
    running_->setText(shown.isEmpty() ? QString()
                                      : tr("In corso: %1").arg(shown.join(QStringLiteral(" · "))));
}

void ExperimentWindow::finished(int code) {
    runsTimer_->stop();
    running_->clear();
    // A last read drains standard error written before the end.
    readProgress();
    start_->setEnabled(true);
    resume_->setEnabled(true);
    stop_->setEnabled(false);
    // On failure the message is the last line of standard error, keeping only what follows its
    // last "ZO2: " when there is one.
    const QString last = QString::fromLocal8Bit(errors_).trimmed().section(u'\n', -1).section(
        QStringLiteral("ZO2: "), -1);
    if (code == 0) {
        progress_->setValue(progress_->maximum());
        status_->setText(tr("Esperimento finito: %1").arg(folder_->text()));
    } else {
        status_->setText(tr("Esperimento interrotto o non riuscito: %1").arg(last));
    }
    // The summary is looked for in the folder the field names now. addItems selects the first
    // statistic, and energy_mean replaces it only when it is listed.
    QFile summary(QDir(folder_->text()).filePath(QStringLiteral("summary.csv")));
    if (summary.open(QIODevice::ReadOnly)) {
        const QStringList stats = headless::summaryStatistics(summary.readAll());
        statistic_->addItems(stats);
        statistic_->setCurrentText(QStringLiteral("energy_mean"));
        showPlot();
    }
    // Only exit code 0 counts as success, so a failed start, reported as -1, never does.
    emit ended(code == 0);
}

void ExperimentWindow::showPlot() {
    // Clearing the list in launch emits an empty current text, and this guard stops a plot without
    // a statistic.
    if (statistic_->currentText().isEmpty()) return;
    QFile summary(QDir(folder_->text()).filePath(QStringLiteral("summary.csv")));
    if (!summary.open(QIODevice::ReadOnly)) return;
    // As wide as the window shows it.
    const int width = std::max(400, plot_->parentWidget()->width() - 4);
    headless::PlotTexts texts;
    texts.cycle = tr("ciclo");
    // The title keeps its %1 and %2 placeholders as it is handed to summaryPlot.
    texts.title = tr("%1 (media \u00b1 1 deviazione standard, fino a %2 ripetizioni)");
    plot_->setPixmap(QPixmap::fromImage(
        headless::summaryPlot(summary.readAll(), statistic_->currentText(), texts)
            .scaledToWidth(width, Qt::SmoothTransformation)));
}

void ExperimentWindow::saveFile() {
    QString error;
    QJsonObject o = experiment(&error);
    if (!error.isEmpty()) {
        status_->setText(error);
        return;
    }
    const auto path = askFile({true, tr("Salva esperimento"), tr("Esperimenti (*.json)"),
                               QStringLiteral("esperimento.json"), QString()});
    if (!path) return;
    // The world on screen goes beside it, as the file names it.
    const QString world = QFileInfo(*path).completeBaseName() + QStringLiteral(".zos");
    o[QStringLiteral("world")] = world;
    QFile f(*path);
    // A failure of the copy or of the JSON gives the same message, and the JSON is not written
    // when the copy fails.
    if (!files_.saveCopy(QFileInfo(*path).dir().filePath(world)) || !f.open(QIODevice::WriteOnly) ||
        f.write(QJsonDocument(o).toJson()) < 0)
        status_->setText(tr("Impossibile scrivere %1").arg(*path));
}

void ExperimentWindow::openFile() {
    const auto path =
        askFile({false, tr("Apri esperimento"), tr("Esperimenti (*.json)"), QString(), QString()});
    if (!path) return;
    QFile f(*path);
    const QJsonDocument doc =
        f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()) : QJsonDocument();
    // An unreadable file and text that is not a JSON object give the same message. The world file
    // it names is not loaded here.
    if (!doc.isObject()) {
        status_->setText(tr("Impossibile leggere %1").arg(*path));
        return;
    }
    // Values are matched only against the rows of the world now shown.
    take(doc.object());
}

// The window is built once and hidden, owned by the main window but shown as its own top-level
// window. Each use of the command rebuilds the table from the current world before showing and
// raising it.
void installExperimentWindow(MainWindow& main, SimulationState& state, PluginCatalogue& catalogue,
                             FileCommands& files, const QString& programDir) {
    QAction* open = main.action(Command::Experiment);
    auto* window = new ExperimentWindow(state, catalogue, files, programDir, &main);
    window->setWindowFlag(Qt::Window);
    QObject::connect(open, &QAction::triggered, window, [window] {
        window->refresh();
        window->show();
        window->raise();
        window->activateWindow();
    });
}

}  // namespace zo
