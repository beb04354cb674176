#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace zo::headless {

// Exit statuses of a run without a window.
enum Exit : int {
    kSuccess = 0,
    kUsage = 2,       // wrong arguments
    kInput = 3,       // an input that could not be opened or read; any message under --strict
    kOutput = 4,      // an output file that could not be written
    kRunsFailed = 5,  // an experiment of which some runs failed
};

struct Options {
    enum class Source { Open, Example, Universe };
    Source source = Source::Open;
    QString path;       // --open or --universe
    int example = 0;    // --example: 1..4, in the order of examples()
    int creatures = 0;  // --universe: the new population
    int cells = 0;      //   and its last cell index
    int64_t cycles = 0;
    std::optional<uint64_t> seed;
    QString save;
    QString stats;
    int64_t every = 100;
    QString video;        // --video: the arena recorded to this file
    int videoEvery = 10;  //   a frame every K cycles
    QString snapshot;     // --snapshot: the last frame as PNG
    QString births;       // --births: every individual that joins, as CSV
    QString tree;         // --tree: the living's ancestry at the end, as Newick
    bool strict = false;
    bool quiet = false;
    QString lang;      // --lang: the messages' language; empty: the workbench's choice
    QStringList sets;  // --set PLUGIN.SETTING=VALUE, in the order given
};

// An experiment: many runs of one world with settings varied.
struct ExperimentOptions {
    enum class Task {
        Run,     // --experiment FILE --out DIR: every run, then the merged files
        Resume,  // --resume DIR: the runs DIR lacks, then the merged files
        List,    // --list: one command per run, printed
        Slurm,   // --slurm: DIR/experiment.sbatch written
        One,     // --run K: run K alone, its own files in DIR
        Merge,   // --merge DIR: the merged files from the runs' own
    };
    Task task = Task::Run;
    QString file;  // --experiment
    QString dir;   // --out, --resume or --merge
    int jobs = 0;  // --jobs; 0: one per core
    int run = 0;   // --run
    bool quiet = false;
    QString lang;
};

struct Parsed {
    enum class Action { Workbench, Run, Experiment, Help, Version, Error };
    Action action = Action::Workbench;
    Options options;
    ExperimentOptions experiment;
    QString error;  // one line, for Error
};

// The example simulations a run can name, in the File menu's order.
const QStringList& exampleNames();

// The program's arguments, without the program name. Without --headless
// (and without --help or --version) the workbench starts; options of the
// run without --headless are an error.
Parsed parseArguments(const QStringList& args);

// The usage text, naming the command as it was started.
QString usage(const QString& command = QStringLiteral("zo2"));
QString versionText();

}  // namespace zo::headless
