#pragma once

#include <QString>
#include <cstddef>

class QAction;
class QObject;

namespace zo {

// Every command of the menus, the toolbar and the arena's pop-up. Code asks
// the main window for a command's action by this identifier; the action's
// object name (the table's) stays for the menus' structure and for tests.
enum class Command {
    // File
    NewSimulation,
    OpenSimulation,
    SaveSimulation,
    NewUniverse,
    OpenUniverse,
    SaveUniverse,
    ImportDna,
    ExportDna,
    SavePicture,
    RecordVideo,
    Example1,
    Example2,
    Example3,
    Example4,
    Exit,
    // Modifica
    Undo,
    Redo,
    // Simulazione
    Run,
    Pause,
    OneCycle,
    SpeedSlow,
    SpeedNormal,
    SpeedFast,
    SpeedMax,
    ClearArena,
    Information,
    // Creature
    ShuffleImages,
    ShowNetwork,
    InsertCreatures,
    // Oggetti virtuali
    Senses,
    Laws,
    Objects,
    AvailableList,
    // Strumenti
    Tracer,
    Genealogy,
    Comments,
    Experiment,
    // Opzioni
    Background,
    GraphicsOff,
    GraphicsOn,
    LanguageItalian,
    LanguageEnglish,
    // Finestre
    CloseWindow,
    Tile,
    Cascade,
    CloseAll,
    ZoomIn,
    ZoomOut,
    ZoomActual,
    // Help
    GettingStarted,
    Site,
    News,
    About,
    // The arena's pop-up
    PopupNewCreatures,
    PopupImportDna,
    PopupExportDna,
    PopupRemove,
    PopupProperties,
    // The toolbar
    ToolNew,
    ToolOpen,
    ToolSave,
    ToolPlay,
    ToolPause,
    ToolOneCycle,
    ToolLaws,
    ToolSenses,
    ToolObjects,
    ToolNetwork,
    ToolTracer,
    ToolComments,
    ToolBest,
    ToolGraphics,
    ToolRecord,
    ToolHelp,
};

inline constexpr std::size_t kCommandCount = static_cast<std::size_t>(Command::ToolHelp) + 1;

namespace commands {

// The command's action as the table describes it (text in the user's
// language, shortcuts, picture, tip, checkable, enabled at start), owned by
// parent and placed in no menu.
QAction* create(Command command, QObject* parent);
// The command's text in the user's language.
QString text(Command command);
// Its object name, "apri" or "tbApri".
QString name(Command command);

}  // namespace commands
}  // namespace zo
