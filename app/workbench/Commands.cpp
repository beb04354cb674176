/*
 * Describes every command of the menus, the toolbar and the arena's pop-up in one compile-time
 * table, one Row per Command, placed at the index of that Command's value. A static_assert checks
 * that order and count, so rowOf can index the table directly. text() and name() read a row's
 * label and object name, and create() builds a fresh QAction from a row. QT_TRANSLATE_NOOP only
 * marks strings for extraction; the lookup happens at run time through
 * QCoreApplication::translate, with the context stored in the row.
 */
#include "Commands.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>

#include "Pictures.h"

namespace zo {

namespace {

// The texts keep the main window's translation context, where they were
// first written.
constexpr const char* kContext = "zo::MainWindow";

// Marked in the "Message" context. Rows that use this tip set tipContext to "Message" so that the
// run-time lookup uses the same context.
constexpr const char* kUndoTip = QT_TRANSLATE_NOOP(
    "Message", "Annulla le modifiche fatte da quando la simulazione si è fermata");

// A source string plus an optional disambiguating comment for translate. The About row fills both
// through QT_TRANSLATE_NOOP3, which keeps its "Informazioni" apart from the Information command's
// identical text.
struct Text {
    // UTF-8 text, which is also shown as it stands when the row is not translated.
    const char* source;
    const char* comment = nullptr;
};

// One command's description. The defaults let a row name only what differs, and designated
// initializers must list fields in this declaration order.
struct Row {
    // Must equal the row's position in kTable; inOrder checks it.
    Command id;
    // Object name of the action, read as Latin-1.
    const char* name;
    Text text;
    // Key_unknown means no key; create skips it.
    QKeyCombination key = Qt::Key_unknown;
    QKeyCombination key2 = Qt::Key_unknown;
    // A platform-defined shortcut; when present it goes before key and key2 in the action's list.
    QKeySequence::StandardKey standard = QKeySequence::UnknownKey;
    // Picture name passed to pictures::toolIcon; null for rows that have no icon.
    const char* icon = nullptr;
    // Null means no tooltip and no status tip.
    const char* tip = nullptr;
    // Translation context for tip only; the text always uses kContext.
    const char* tipContext = kContext;
    bool statusTip = false;  // the tip also shows in the status bar
    // False for labels such as ON, OFF and the language names, which are shown as written in every
    // language.
    bool translated = true;
    bool checkable = false;
    // Applied only when true, after the action has been made checkable.
    bool checked = false;
    // Only true turns the action off; an action starts enabled otherwise.
    bool disabled = false;  // at start
    // Also from the creature windows and tracers, which are windows of their own.
    bool applicationShortcut = false;
};

// In the order the actions are made: the menus', then the toolbar's.
constexpr Row kTable[] = {
    {.id = Command::NewSimulation,
     .name = "nuova",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "&Nuova simulazione   ")},
     .key = Qt::CTRL | Qt::Key_N},
    {.id = Command::OpenSimulation,
     .name = "apri",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "&Apri simulazione")}},
    {.id = Command::SaveSimulation,
     .name = "salva",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Salva simulazione...")},
     .key = Qt::CTRL | Qt::Key_S},
    {.id = Command::NewUniverse,
     .name = "nuovoUniverso",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Nuovo universo")}},
    {.id = Command::OpenUniverse,
     .name = "apriUniverso",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Apri universo...")},
     .key = Qt::CTRL | Qt::Key_O},
    {.id = Command::SaveUniverse,
     .name = "salvaUniverso",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Salva universo")}},
    {.id = Command::ImportDna,
     .name = "importaDna",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Importa DNA...")},
     .disabled = true},
    {.id = Command::ExportDna,
     .name = "esportaDna",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Esporta DNA...")},
     .disabled = true},
    {.id = Command::SavePicture,
     .name = "salvaImmagine",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Salva immagine arena…")}},
    {.id = Command::RecordVideo,
     .name = "registraVideo",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Registra video…")},
     .checkable = true},
    {.id = Command::Example1,
     .name = "esempio1",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "1) Bussola")}},
    {.id = Command::Example2,
     .name = "esempio2",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "2) Visiva")}},
    {.id = Command::Example3,
     .name = "esempio3",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "3) Predatori")}},
    {.id = Command::Example4,
     .name = "esempio4",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "4) Riconoscimento")}},
    {.id = Command::Exit,
     .name = "esci",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "&Esci ")},
     .key = Qt::CTRL | Qt::Key_X},
    {.id = Command::Undo,
     .name = "annulla",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Annulla")},
     .standard = QKeySequence::Undo,
     .tip = kUndoTip,
     .tipContext = "Message",
     .statusTip = true,
     .disabled = true},
    {.id = Command::Redo,
     .name = "ripeti",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Ripeti")},
     .key = Qt::CTRL | Qt::Key_Y,
     .key2 = Qt::CTRL | Qt::SHIFT | Qt::Key_Z,
     .tip = kUndoTip,
     .tipContext = "Message",
     .statusTip = true,
     .disabled = true},
    {.id = Command::Run,
     .name = "avvia",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Avvia")},
     .key = Qt::CTRL | Qt::Key_A},
    {.id = Command::Pause,
     .name = "pausa",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Pausa")},
     .key = Qt::CTRL | Qt::Key_P,
     .disabled = true},
    {.id = Command::OneCycle,
     .name = "unCiclo",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Un ciclo")},
     .key = Qt::Key_F10},
    {.id = Command::SpeedSlow,
     .name = "velocitaLenta",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Lenta")},
     .key = Qt::CTRL | Qt::Key_1,
     .checkable = true},
    {.id = Command::SpeedNormal,
     .name = "velocitaNormale",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Normale")},
     .key = Qt::CTRL | Qt::Key_2,
     .checkable = true},
    {.id = Command::SpeedFast,
     .name = "velocitaVeloce",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Veloce")},
     .key = Qt::CTRL | Qt::Key_3,
     .checkable = true},
    {.id = Command::SpeedMax,
     .name = "velocitaMassima",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Massima")},
     .key = Qt::CTRL | Qt::Key_4,
     .checkable = true},
    {.id = Command::ClearArena,
     .name = "pulisci",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Pulisci arena")}},
    {.id = Command::Information,
     .name = "informazioni",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Informazioni")},
     .key = Qt::Key_F8},
    {.id = Command::ShuffleImages,
     .name = "mescola",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Mescola Immagini")}},
    {.id = Command::ShowNetwork,
     .name = "visualizzaVmn",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Visualizza VMn")}},
    {.id = Command::InsertCreatures,
     .name = "inserisciCreature",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Inserisci Creature")},
     .key = Qt::CTRL | Qt::Key_I},
    {.id = Command::Senses,
     .name = "sensi",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Sensi")}},
    {.id = Command::Laws, .name = "leggi", .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Leggi")}},
    {.id = Command::Objects,
     .name = "oggetti",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Oggetti")}},
    {.id = Command::AvailableList,
     .name = "elenco",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Elenco disponibili")}},
    {.id = Command::Tracer,
     .name = "tracer",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Evolution Tracer ")},
     .key = Qt::CTRL | Qt::Key_T},
    {.id = Command::Genealogy,
     .name = "genealogia",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Genealogia")}},
    {.id = Command::Comments,
     .name = "commenti",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Editor Commenti")}},
    {.id = Command::Experiment,
     .name = "esperimento",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Esperimento…")}},
    {.id = Command::Background,
     .name = "sfondo",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Sfondo")}},
    {.id = Command::GraphicsOff,
     .name = "graficaOff",
     .text = {"OFF"},
     .translated = false,
     .checkable = true},
    {.id = Command::GraphicsOn,
     .name = "graficaOn",
     .text = {"ON"},
     .translated = false,
     .checkable = true,
     .checked = true},
    {.id = Command::LanguageItalian,
     .name = "linguaItaliano",
     .text = {"Italiano"},
     .translated = false,
     .checkable = true},
    {.id = Command::LanguageEnglish,
     .name = "linguaEnglish",
     .text = {"English"},
     .translated = false,
     .checkable = true},
    {.id = Command::CloseWindow,
     .name = "chiudiFinestra",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Chiudi &finestra")},
     .key = Qt::CTRL | Qt::Key_F4,
     .applicationShortcut = true},
    {.id = Command::Tile,
     .name = "affianca",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "&Affianca")}},
    {.id = Command::Cascade,
     .name = "sovrapponi",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "&Sovrapponi")}},
    {.id = Command::CloseAll,
     .name = "chiudiTutte",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "&Chiudi tutte")}},
    {.id = Command::ZoomIn,
     .name = "zoomPiu",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "&Ingrandisci arena")},
     .standard = QKeySequence::ZoomIn},
    {.id = Command::ZoomOut,
     .name = "zoomMeno",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "&Riduci arena")},
     .standard = QKeySequence::ZoomOut},
    {.id = Command::ZoomActual,
     .name = "zoomUno",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Arena a &grandezza reale")},
     .key = Qt::CTRL | Qt::Key_0},
    {.id = Command::GettingStarted,
     .name = "comeIniziare",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Come iniziare?")},
     .key = Qt::Key_F1},
    {.id = Command::Site,
     .name = "sito",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Vai al sito di ZO2")}},
    {.id = Command::News,
     .name = "news",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "News in 1.2")}},
    {.id = Command::About,
     .name = "about",
     .text = QT_TRANSLATE_NOOP3("zo::MainWindow", "Informazioni", "about the program")},
    {.id = Command::PopupNewCreatures,
     .name = "nuoveCreature",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Nuove Creature")}},
    {.id = Command::PopupImportDna,
     .name = "popImportaDna",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Importa DNA")}},
    {.id = Command::PopupExportDna,
     .name = "popEsportaDna",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Esporta DNA")}},
    {.id = Command::PopupRemove,
     .name = "elimina",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Elimina")}},
    {.id = Command::PopupProperties,
     .name = "proprieta",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Proprietà")}},
    {.id = Command::ToolNew,
     .name = "tbNuova",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Nuova simulazione")},
     .icon = "nuova",
     .tip = QT_TRANSLATE_NOOP("zo::MainWindow", "Nuova simulazione")},
    {.id = Command::ToolOpen,
     .name = "tbApri",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Apri simulazione")},
     .icon = "apri",
     .tip = QT_TRANSLATE_NOOP("zo::MainWindow", "Apri simulazione")},
    {.id = Command::ToolSave,
     .name = "tbSalva",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Salva simulazione")},
     .icon = "salva",
     .tip = QT_TRANSLATE_NOOP("zo::MainWindow", "Salva simulazione")},
    {.id = Command::ToolPlay,
     .name = "Play",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Avvia")},
     .icon = "avvia",
     .tip = QT_TRANSLATE_NOOP("zo::MainWindow", "Avvia")},
    {.id = Command::ToolPause,
     .name = "tbPausa",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Pausa")},
     .icon = "pausa",
     .tip = QT_TRANSLATE_NOOP("zo::MainWindow", "Pausa")},
    {.id = Command::ToolOneCycle,
     .name = "tbUnCiclo",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Un ciclo")},
     .icon = "unciclo",
     .tip = QT_TRANSLATE_NOOP("zo::MainWindow", "Un ciclo")},
    {.id = Command::ToolLaws,
     .name = "tbLeggi",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Leggi")},
     .icon = "leggi",
     .tip = QT_TRANSLATE_NOOP("zo::MainWindow", "Leggi")},
    {.id = Command::ToolSenses,
     .name = "tbSensi",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Sensi")},
     .icon = "sensi",
     .tip = QT_TRANSLATE_NOOP("zo::MainWindow", "Sensi")},
    {.id = Command::ToolObjects,
     .name = "tbOggetti",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Oggetti")},
     .icon = "oggetti",
     .tip = QT_TRANSLATE_NOOP("zo::MainWindow", "Oggetti")},
    {.id = Command::ToolNetwork,
     .name = "tbRete",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Rete VMN")},
     .icon = "rete",
     .tip = QT_TRANSLATE_NOOP("zo::MainWindow", "Rete VMN")},
    {.id = Command::ToolTracer,
     .name = "tbTracer",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Evolution Tracer")},
     .icon = "tracer",
     .tip = QT_TRANSLATE_NOOP("zo::MainWindow", "Evolution Tracer")},
    {.id = Command::ToolComments,
     .name = "tbCommenti",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Commenti")},
     .icon = "commenti",
     .tip = QT_TRANSLATE_NOOP("zo::MainWindow", "Commenti")},
    {.id = Command::ToolBest,
     .name = "tbBest",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Visualizza Best")},
     .icon = "best_off",
     .tip = QT_TRANSLATE_NOOP("zo::MainWindow", "Visualizza Best")},
    {.id = Command::ToolGraphics,
     .name = "tbGrafica",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Grafica On/Off")},
     .icon = "grafica_on",
     .tip = QT_TRANSLATE_NOOP("zo::MainWindow", "Grafica On/Off")},
    {.id = Command::ToolRecord,
     .name = "tbRegistra",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Registra video")},
     .icon = "registra",
     .tip = QT_TRANSLATE_NOOP("zo::MainWindow", "Registra video")},
    {.id = Command::ToolHelp,
     .name = "tbHelp",
     .text = {QT_TRANSLATE_NOOP("zo::MainWindow", "Help")},
     .icon = "help",
     .tip = QT_TRANSLATE_NOOP("zo::MainWindow", "Help")},
};

// Runs during compilation and checks that row i carries the identifier whose value is i.
constexpr bool inOrder() {
    for (std::size_t i = 0; i < std::size(kTable); ++i)
        if (static_cast<std::size_t>(kTable[i].id) != i) return false;
    // The count check catches a short table that the index loop cannot: a table ending at
    // ToolRecord would match every index yet have kCommandCount - 1 rows.
    return std::size(kTable) == kCommandCount;
}
// A row inserted out of place stops the build instead of shifting every later command onto the
// wrong row.
static_assert(inOrder(), "one row per command, in the order of the identifiers");

// There is no run-time bounds check. The static_assert ties the table's size to kCommandCount, so
// every enumerator has a row.
const Row& rowOf(Command command) {
    return kTable[static_cast<std::size_t>(command)];
}

}  // namespace

namespace commands {

// The lookup runs on each call, so calling it again after the installed translator changes gives
// the text in the new language.
QString text(Command command) {
    const Row& r = rowOf(command);
    // Translated rows use kContext and the row's comment, and fall back to the Italian source when
    // no translation exists. Untranslated rows are decoded from UTF-8.
    return r.translated ? QCoreApplication::translate(kContext, r.text.source, r.text.comment)
                        : QString::fromUtf8(r.text.source);
}

// The names are plain ASCII, so Latin-1 decoding reproduces them exactly.
QString name(Command command) {
    return QString::fromLatin1(rowOf(command).name);
}

// Each call makes a new action, so two calls for the same command give two independent actions.
QAction* create(Command command, QObject* parent) {
    const Row& r = rowOf(command);
    // parent owns the action and deletes it along with itself.
    auto* a = new QAction(text(command), parent);
    a->setObjectName(name(command));
    QList<QKeySequence> keys;
    // The standard key goes first, making it the action's primary shortcut. Undo, for example,
    // gets only the platform's Undo key, while Redo gets Ctrl+Y and then Ctrl+Shift+Z.
    if (r.standard != QKeySequence::UnknownKey) keys << QKeySequence(r.standard);
    // key and key2 are added in that order after the standard key.
    for (QKeyCombination k : {r.key, r.key2})
        if (k.key() != Qt::Key_unknown) keys << QKeySequence(k);
    // Rows with no key at all leave the action's shortcut list as it was.
    if (!keys.isEmpty()) a->setShortcuts(keys);
    // CloseWindow is the one row with this flag. Its Ctrl+F4 then works while any window of the
    // application is active, not only the window holding the action.
    if (r.applicationShortcut) a->setShortcutContext(Qt::ApplicationShortcut);
    // Only the toolbar rows name an icon.
    if (r.icon) a->setIcon(pictures::toolIcon(QString::fromLatin1(r.icon)));
    if (r.tip) {
        // The tip is translated in the row's own context, which for Undo and Redo is "Message"
        // rather than kContext.
        const QString tip = QCoreApplication::translate(r.tipContext, r.tip);
        a->setToolTip(tip);
        // Undo and Redo are the only rows that also show their tip in the status bar.
        if (r.statusTip) a->setStatusTip(tip);
    }
    // Called for every row so that the flag always matches the table. It comes before setChecked
    // because QAction ignores setChecked on an action that is not checkable.
    a->setCheckable(r.checkable);
    if (r.checked) a->setChecked(true);
    if (r.disabled) a->setEnabled(false);
    return a;
}

}  // namespace commands
}  // namespace zo
