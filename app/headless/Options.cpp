/*
 * Turns the program's arguments into a Parsed value that names what to do: start the workbench,
 * print help or the version, report wrong usage, do one headless run, or work on an experiment.
 * parseArguments first walks the arguments into a map of the options given, checking names, values
 * and repeats. It then chooses the action in a fixed order: help, version, workbench, experiment,
 * run. Each broken rule throws a local Error that is caught at the end, so the caller only sees
 * Parsed::Action::Error with its text. usage and versionText give the texts printed for --help,
 * wrong usage and --version.
 */
#include "Options.h"

#include <map>

#include "app/core/Population.h"
#include "app/core/RunControl.h"
#include "app/host/Language.h"
#include "app/host/PluginSettings.h"
#include "app/media/ArenaRecorder.h"
#include "app/persistence/FileCommands.h"

namespace zo::headless {

namespace {

// Every option and whether it takes a value.
const std::map<QString, bool>& knownOptions() {
    // true means the option takes a value, given either as the next argument or after '='. The map
    // is built on the first call.
    static const std::map<QString, bool> m = {
        {QStringLiteral("--headless"), false},   {QStringLiteral("--open"), true},
        {QStringLiteral("--example"), true},     {QStringLiteral("--universe"), true},
        {QStringLiteral("--creatures"), true},   {QStringLiteral("--cells"), true},
        {QStringLiteral("--cycles"), true},      {QStringLiteral("--seed"), true},
        {QStringLiteral("--save"), true},        {QStringLiteral("--stats"), true},
        {QStringLiteral("--every"), true},       {QStringLiteral("--strict"), false},
        {QStringLiteral("--quiet"), false},      {QStringLiteral("--help"), false},
        {QStringLiteral("--version"), false},    {QStringLiteral("--video"), true},
        {QStringLiteral("--video-every"), true}, {QStringLiteral("--snapshot"), true},
        {QStringLiteral("--lang"), true},        {QStringLiteral("--set"), true},
        {QStringLiteral("--experiment"), true},  {QStringLiteral("--out"), true},
        {QStringLiteral("--jobs"), true},        {QStringLiteral("--resume"), true},
        {QStringLiteral("--list"), false},       {QStringLiteral("--slurm"), false},
        {QStringLiteral("--merge"), true},       {QStringLiteral("--run"), true},
        {QStringLiteral("--lang"), true},        {QStringLiteral("--births"), true},
        {QStringLiteral("--tree"), true},
    };
    return m;
}

// Thrown only inside parseArguments, which catches it.
struct Error {
    QString text;
};

// A whole decimal number, digits only (no sign, no spaces), within [low, high].
uint64_t number(const QString& option, const QString& text, uint64_t low, uint64_t high) {
    // Empty text or any character other than 0..9 is rejected, so "-1", "+5" and " 7" all fail.
    // toULongLong clears ok on overflow past 64 bits. For example, "0" for --every with low 1
    // throws "--every needs a whole number from 1 to …, not '0'".
    bool ok = !text.isEmpty();
    for (QChar c : text) ok = ok && c >= u'0' && c <= u'9';
    const uint64_t v = ok ? text.toULongLong(&ok, 10) : 0;
    if (!ok || v < low || v > high)
        throw Error{option + QStringLiteral(" needs a whole number from ") + QString::number(low) +
                    QStringLiteral(" to ") + QString::number(high) + QStringLiteral(", not '") +
                    text + u'\''};
    return v;
}

}  // namespace

// Each name is the example's file name minus its last four characters; its position plus one is
// the example number parseArguments stores.
const QStringList& exampleNames() {
    static const QStringList names = [] {
        QStringList list;
        for (const auto& e : FileCommands::examples()) list << e.file.chopped(4);  // less ".zos"
        return list;
    }();
    return names;
}

Parsed parseArguments(const QStringList& args) {
    Parsed p;
    std::map<QString, QString> given;  // option -> value ("" for flags)
    QStringList sets;                  // --set may be given many times
    try {
        for (qsizetype i = 0; i < args.size(); ++i) {
            QString name = args[i];
            std::optional<QString> value;
            // "--cycles=10" splits into "--cycles" and "10". Requiring eq > 2 means at least one
            // character must follow "--", so "--=x" stays whole and is rejected as an unknown
            // option.
            if (const qsizetype eq = name.indexOf(u'=');
                name.startsWith(QStringLiteral("--")) && eq > 2) {
                value = name.mid(eq + 1);
                name = name.left(eq);
            }
            const auto known = knownOptions().find(name);
            if (known == knownOptions().end()) {
                // Arguments for the window toolkit are the workbench's business.
                if (!name.startsWith(QStringLiteral("--"))) {
                    given.emplace(QStringLiteral("?") + name, name);
                    continue;
                }
                throw Error{QStringLiteral("unknown option ") + name};
            }
            // The repeat check comes before any value is consumed. --set may repeat; the map keeps
            // only its first value, and sets keeps every one.
            if (given.count(name) && name != QStringLiteral("--set"))
                throw Error{name + QStringLiteral(" is given twice")};
            if (!known->second) {
                if (value) throw Error{name + QStringLiteral(" takes no value")};
                given.emplace(name, QString());
                continue;
            }
            // The next argument is taken as the value whatever it looks like, so "--save --quiet"
            // saves to a file named "--quiet".
            if (!value) {
                if (i + 1 >= args.size()) throw Error{name + QStringLiteral(" needs a value")};
                value = args[++i];
            }
            if (name == QStringLiteral("--set")) sets << *value;
            given.emplace(name, *value);
        }

        // Help and version win over every check below, but not over errors found during the scan
        // above.
        if (given.count(QStringLiteral("--help"))) {
            p.action = Parsed::Action::Help;
            return p;
        }
        if (given.count(QStringLiteral("--version"))) {
            p.action = Parsed::Action::Version;
            return p;
        }
        const bool headless = given.count(QStringLiteral("--headless")) != 0;
        // Without --headless, every option other than help and version is an error, and only bare
        // arguments such as a world file pass through to the workbench.
        if (!headless) {
            for (const auto& [name, value] : given)
                if (name.startsWith(QStringLiteral("--")))
                    throw Error{name + QStringLiteral(" needs --headless")};
            p.action = Parsed::Action::Workbench;
            return p;
        }
        for (const auto& [name, value] : given)
            if (name.startsWith(u'?'))
                throw Error{QStringLiteral("unexpected argument '") + value + u'\''};

        Options& o = p.options;
        // text uses at() and is called only after has() or for an option known to be present.
        auto has = [&](const char* n) { return given.count(QString::fromLatin1(n)) != 0; };
        auto text = [&](const char* n) { return given.at(QString::fromLatin1(n)); };
        auto nonEmpty = [&](const char* n) {
            // Rejects an empty value such as "--save=" or "--save ''".
            if (text(n).isEmpty()) throw Error{QString::fromLatin1(n) + " needs a file name"};
            return text(n);
        };
        if (has("--lang")) {
            o.lang = text("--lang");
            if (o.lang != language::kItalian && o.lang != language::kEnglish)
                throw Error{QStringLiteral("--lang is it or en, not '") + o.lang + u'\''};
        }

        // The experiment branch returns on its own; none of the run checks below apply to it.
        if (has("--experiment") || has("--resume") || has("--merge")) {
            ExperimentOptions& x = p.experiment;
            // The bools add up as 0 or 1 each, so two of the three options give 2.
            const int tasks = has("--experiment") + has("--resume") + has("--merge");
            if (tasks > 1)
                throw Error{QStringLiteral("only one of --experiment, --resume, --merge")};
            // None of these may appear with an experiment, while --quiet and --lang carry over
            // into the experiment's options.
            static const char* const runOnly[] = {
                "--open",   "--example",     "--universe", "--creatures", "--cells",
                "--cycles", "--seed",        "--save",     "--stats",     "--every",
                "--video",  "--video-every", "--snapshot", "--strict",    "--set"};
            for (const char* n : runOnly)
                if (has(n))
                    throw Error{QString::fromLatin1(n) +
                                QStringLiteral(" does not go with an experiment: its file says "
                                               "what each run does")};
            const int modes = has("--list") + has("--slurm") + has("--run");
            if (modes > 1) throw Error{QStringLiteral("only one of --list, --slurm, --run")};
            if (has("--experiment")) {
                x.file = nonEmpty("--experiment");
                if (!has("--out")) throw Error{QStringLiteral("--experiment needs --out DIR")};
                x.dir = nonEmpty("--out");
                // At most one of --list, --slurm and --run is present after the check above; with
                // none of them the whole experiment is run.
                x.task = has("--list")    ? ExperimentOptions::Task::List
                         : has("--slurm") ? ExperimentOptions::Task::Slurm
                         : has("--run")   ? ExperimentOptions::Task::One
                                          : ExperimentOptions::Task::Run;
                if (has("--run"))
                    x.run = static_cast<int>(number("--run", text("--run"), 1, INT32_MAX));
            } else {
                // --resume and --merge take their folder as their own value, so --out and the
                // per-run modes are refused.
                if (has("--out") || modes > 0)
                    throw Error{
                        QStringLiteral("--out, --list, --slurm and --run go with "
                                       "--experiment")};
                x.task = has("--resume") ? ExperimentOptions::Task::Resume
                                         : ExperimentOptions::Task::Merge;
                x.dir = has("--resume") ? nonEmpty("--resume") : nonEmpty("--merge");
            }
            // --jobs is accepted only for running a whole experiment or resuming one; --list,
            // --slurm, --run and --merge refuse it.
            if (has("--jobs")) {
                if (x.task != ExperimentOptions::Task::Run &&
                    x.task != ExperimentOptions::Task::Resume)
                    throw Error{QStringLiteral("--jobs goes with running an experiment")};
                x.jobs = static_cast<int>(number("--jobs", text("--jobs"), 1, 1024));
            }
            x.quiet = has("--quiet");
            // The experiment gets the checked language, which stays empty when --lang was not
            // given.
            x.lang = o.lang;
            p.action = Parsed::Action::Experiment;
            return p;
        }
        // Past the experiment branch these experiment-only options are errors.
        for (const char* n : {"--out", "--jobs", "--list", "--slurm", "--run"})
            if (has(n))
                throw Error{QString::fromLatin1(n) + QStringLiteral(" goes with --experiment")};

        // Exactly one source is required, and zero and two or more give different messages.
        const int sources = has("--open") + has("--example") + has("--universe");
        if (sources == 0)
            throw Error{QStringLiteral("one of --open, --example, --universe is needed")};
        if (sources > 1) throw Error{QStringLiteral("only one of --open, --example, --universe")};
        if (has("--open")) {
            o.source = Options::Source::Open;
            o.path = nonEmpty("--open");
        } else if (has("--example")) {
            o.source = Options::Source::Example;
            const QString name = text("--example");
            // The name is matched regardless of case, so "visiva" selects "Visiva". The number
            // stored is the position plus one, so the first name gives 1.
            for (qsizetype k = 0; k < exampleNames().size(); ++k)
                if (exampleNames()[k].compare(name, Qt::CaseInsensitive) == 0)
                    o.example = static_cast<int>(k) + 1;
            if (o.example == 0)
                throw Error{QStringLiteral("--example is one of ") +
                            exampleNames().join(QStringLiteral(", ")) + QStringLiteral(", not '") +
                            name + u'\''};
        } else {
            o.source = Options::Source::Universe;
            o.path = nonEmpty("--universe");
            // A universe file holds no creatures, so both counts are required.
            if (!has("--creatures") || !has("--cells"))
                throw Error{QStringLiteral("--universe needs --creatures and --cells")};
        }
        if (o.source != Options::Source::Universe && (has("--creatures") || has("--cells")))
            throw Error{QStringLiteral("--creatures and --cells go with --universe")};
        if (has("--creatures"))
            o.creatures = static_cast<int>(
                number("--creatures", text("--creatures"), 1, population::kMaxCount));
        if (has("--cells"))
            o.cells =
                static_cast<int>(number("--cells", text("--cells"), 0, population::kMaxNcelle));

        if (!has("--cycles")) throw Error{QStringLiteral("--cycles is required")};
        // Zero cycles is allowed: the world is still loaded, measured once and saved.
        o.cycles = static_cast<int64_t>(number("--cycles", text("--cycles"), 0, INT64_MAX));
        if (has("--seed")) o.seed = number("--seed", text("--seed"), 0, UINT64_MAX);
        // every is at least 1, so the modulo in runCycles never divides by zero.
        if (has("--every"))
            o.every = static_cast<int64_t>(number("--every", text("--every"), 1, INT64_MAX));
        if (has("--save")) o.save = nonEmpty("--save");
        if (has("--stats")) o.stats = nonEmpty("--stats");
        if (has("--video")) o.video = nonEmpty("--video");
        if (has("--video-every")) {
            // A frame interval without a video is refused rather than ignored.
            if (!has("--video")) throw Error{QStringLiteral("--video-every goes with --video")};
            o.videoEvery = static_cast<int>(
                number("--video-every", text("--video-every"), 1, ArenaRecorder::kMaxEvery));
        }
        if (has("--snapshot")) o.snapshot = nonEmpty("--snapshot");
        // Only the PLUGIN.SETTING=VALUE form is checked here; the plug-in and setting names are
        // checked when prepare applies them.
        for (const QString& s : sets)
            if (!parseAssignment(s))
                throw Error{QStringLiteral("--set needs PLUGIN.SETTING=VALUE, not '") + s + u'\''};
        o.sets = sets;
        if (has("--births")) o.births = nonEmpty("--births");
        if (has("--tree")) o.tree = nonEmpty("--tree");
        o.strict = has("--strict");
        o.quiet = has("--quiet");
        p.action = Parsed::Action::Run;
    } catch (const Error& e) {
        p.action = Parsed::Action::Error;
        p.error = e.text;
    }
    return p;
}

// %2 is as wide as the command name, and %3 is 37 spaces. Together with the two leading spaces
// they place the "N: 1..255" line under the options of the universe line above it; for "zo2", %2
// is three spaces.
QString usage(const QString& command) {
    const QString pad(command.size(), u' ');
    return QStringLiteral(
               "usage:\n"
               "  %1                                  the workbench\n"
               "  %1 FILE.zos | FILE.zou              the workbench with that world open\n"
               "  %1 --headless --open FILE.zos            [options]\n"
               "  %1 --headless --example NAME             [options]  NAME: Bussola, Visiva, "
               "Predatori, Riconosci\n"
               "  %1 --headless --universe FILE.zou --creatures N --cells M [options]\n"
               "  %2%3N: 1..255 creatures, M: last cell 0..899\n"
               "  %1 --headless --experiment FILE.json --out DIR [--jobs N | --list | --slurm]\n"
               "  %1 --headless --resume DIR [--jobs N]\n"
               "  %1 --headless --merge DIR\n")
               .arg(command, pad, QString(37, u' ')) +
           QStringLiteral(
               "options:\n"
               "  --cycles N       run N cycles, then stop (required)\n"
               "  --seed S         reproducible run: every reseed derives from S, so two runs\n"
               "                   with the same seed and build produce identical output files\n"
               "  --save OUT.zos   save the world as a simulation file when the run ends\n"
               "  --stats OUT.csv  write population statistics: a header line\n"
               "                   cycle,creatures,energy_mean,energy_min,energy_max,cells_mean,"
               "sense_cells_mean,\n"
               "                   distinct_genomes,mean_distance,founder_lines,mrca_age\n"
               "                   then a row for cycle 0 (the world as loaded), one after every K "
               "cycles,\n"
               "                   and one for the last cycle\n"
               "                   (mean_distance: mean Hamming distance between two creatures'\n"
               "                   networks, exact up to 255 creatures; mrca_age: cycles since "
               "the\n"
               "                   living's common ancestor was born, -1 without one)\n"
               "  --births OUT.csv every creature that joins the world during the run:\n"
               "                   cycle,child,parents,law,mutated,genome_hash\n"
               "  --tree OUT.nwk   the living creatures' ancestry at the end, in Newick format,\n"
               "                   one leaf per creature named after it, lengths in cycles\n"
               "  --every K        statistics interval (default 100)\n"
               "  --set PLUGIN.SETTING=VALUE\n"
               "                   change a plug-in's setting before the first cycle "
               "(repeatable).\n"
               "                   PLUGIN: a library (all its instances) or one instance's name;\n"
               "                   SETTING: a name from the plug-in's dialog, or #N, the N-th\n"
               "                   value of its saved state\n"
               "  --video OUT.mp4  record the arena as a video (H.264; a .webm name gives VP9),\n"
               "                   one frame every K cycles; needs ffmpeg on the path. Without\n"
               "                   it the run goes on and ends with exit status 4\n"
               "  --video-every K  video frame interval in cycles (default 10)\n"
               "  --snapshot OUT.png\n"
               "                   save the arena as a PNG picture when the run ends\n"
               "  --strict         any message the workbench would show, or any failure of a\n"
               "                   plug-in passed over, ends the run with exit status 3\n"
               "  --quiet          no progress output\n"
               "  --lang L         language of the workbench's messages shown on the console:\n"
               "                   it (Italian) or en (English); by default the language\n"
               "                   chosen in the workbench\n"
               "experiments (see the guide):\n"
               "  --experiment FILE.json --out DIR\n"
               "                   run every combination of the varied settings times the\n"
               "                   repetitions, each run in its own process; DIR gets runs.csv,\n"
               "                   summary.csv, summary.png, experiment.json and runs/\n"
               "  --jobs N         runs at the same time (default: the cores)\n"
               "  --resume DIR     finish an interrupted experiment without repeating whole runs\n"
               "  --list           print one command per run (for GNU parallel or a scheduler)\n"
               "  --slurm          write DIR/experiment.sbatch, a job array of one task per run\n"
               "  --merge DIR      build the merged files from the runs' own files\n"
               "  --run K          run K of the experiment alone (what --list prints)\n"
               "  --help, --version\n"
               "exit status: 0 success, 2 wrong usage, 3 an input that could not be opened or "
               "read\n"
               "(or any message under --strict), 4 an output that could not be written,\n"
               "5 an experiment of which some runs failed\n");
}

// A single line: the name, the version from the startup constants, and a newline.
QString versionText() {
    return QStringLiteral("ZO2 ") + Startup::kVersion + u'\n';
}

}  // namespace zo::headless
