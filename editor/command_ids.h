#pragma once

// The program's command identifiers: menu items, toolbar buttons and
// accelerators name commands by these numbers, and the string table keys
// their prompts by them.
namespace Command
{

enum Id : int
{
    Separator = 0,

    // File
    FileNew = 57600,
    FileOpen = 57601,
    FileMerge = 145,
    FileSave = 57603,
    FileSaveAs = 57604,
    FileExport = 153,
    FileMruFirst = 57616, // the first recent file; the five others follow
    AppExit = 57665,

    // Edit
    EditUndo = 57643,
    EditRedo = 57644,
    EditCut = 57635,
    EditCopy = 57634,
    EditPaste = 57637,

    // Flarion
    AddFlarion = 32782,
    DeleteFlarion = 134,

    // View
    CameraMarker = 154,
    ResetCamera = 32853,
    GraphBar = 147,
    PropertiesBar = 148,
    FlarionTree = 149,
    MainToolbar = 59392,
    SelectionToolbar = 159,
    Wireframe = 144,
    Options = 155,

    // Selection
    ToggleSelectionMode = 32841,
    SelectSingle = 32842,
    ClearSelection = 32843,

    // Help
    AppAbout = 57664,

    // Toolbar only
    Play = 32839,
    Pause = 32840,
    ResetEffects = 32786,
    MoveFigureEight = 32787,
    MoveLine = 32788,
    MoveCircle = 32789,

    // Accelerators only
    NextPane = 57680,
    PrevPane = 57681,
};

inline constexpr int kRecentFileCount = 6;

} // namespace Command
