/*
 * Holds the menu, accelerator, toolbar, string, icon and credit tables and the functions that hand
 * them out. The command id is what joins the tables: a menu item, a button, a key, a prompt and an
 * icon belong together when they carry the same id. The tables are constant arrays with static
 * storage, so the spans and string pointers returned stay valid for the whole run and nobody frees
 * them. The strings are looked up by a linear search, while the menu, toolbars and accelerators
 * are read in table order.
 */
#include "editor/frame_resources.h"

#include <array>

#include "editor/command_ids.h"

namespace FrameResources
{

namespace
{

using Kind = MenuEntry::Kind;

// Opens a level that a later End() has to close. MainFrame::CreateMenus keeps the open popups on a
// stack, so items and separators need an open popup around them.
constexpr MenuEntry Popup(const char* text)
{
    return {Kind::Popup, 0, text};
}
// Closes the innermost open popup. One End() too many would pop an empty stack in CreateMenus.
constexpr MenuEntry End()
{
    return {Kind::EndPopup, 0, nullptr};
}
constexpr MenuEntry Sep()
{
    return {Kind::Separator, 0, nullptr};
}
// The part of the text after the tab is only what the menu shows. The key itself is bound through
// kAccelerators, so a changed shortcut has to be changed in both places.
constexpr MenuEntry Item(int id, const char* text)
{
    return {Kind::Item, id, text};
}

// "Se&lection" rather than "&Selection": Alt+S is the accelerator of
// "&Select", and a menu mnemonic on the same keys would make both dead.
constexpr MenuEntry kMainMenu[] = {
    Popup("&File"),
    Item(Command::FileNew, "&New\tCtrl+N"),
    Item(Command::FileOpen, "&Open...\tCtrl+O"),
    Item(Command::FileMerge, "&Merge\tCtrl+M"),
    Item(Command::FileSave, "&Save\tCtrl+S"),
    Item(Command::FileSaveAs, "Save &As..."),
    Item(Command::FileExport, "&Export"),
    Sep(),
    Item(Command::FileMruFirst, "Recent File"),
    Sep(),
    Item(Command::AppExit, "E&xit"),
    End(),
    Popup("&Edit"),
    Item(Command::EditUndo, "&Undo\tCtrl+Z"),
    Item(Command::EditRedo, "&Redo\tCtrl+Y"),
    Sep(),
    Item(Command::EditCut, "Cu&t\tCtrl+X"),
    Item(Command::EditCopy, "&Copy\tCtrl+C"),
    Item(Command::EditPaste, "&Paste\tCtrl+V"),
    End(),
    Popup("&Flarion"),
    Item(Command::AddFlarion, "&Add Flarion\tCtrl+A"),
    Item(Command::DeleteFlarion, "&Delete Flarion\tCtrl+D"),
    End(),
    Popup("&View"),
    Item(Command::CameraMarker, "&Camera Marker"),
    Item(Command::ResetCamera, "&Reset Camera"),
    Item(Command::GraphBar, "&Graph Bar"),
    Item(Command::PropertiesBar, "&Properties Bar"),
    Popup("&Toolbars"),
    Item(Command::MainToolbar, "&Main"),
    Item(Command::SelectionToolbar, "&Selection"),
    End(),
    Item(Command::FlarionTree, "Flar&ion Tree"),
    Item(Command::Wireframe, "&Wireframe"),
    Sep(),
    Item(Command::Options, "&Options"),
    End(),
    Popup("Se&lection"),
    Item(Command::ToggleSelectionMode, "&Toggle Selection Mode"),
    Item(Command::SelectSingle, "&Select\tAlt+S"),
    Item(Command::ClearSelection, "&Clear Selection"),
    End(),
    Popup("&Help"),
    Item(Command::AppAbout, "&About Flarions..."),
    End(),
};

// Order counts among the entries of one command, since MainFrame appends them as they come:
// EditCopy gets Ctrl+C first and Ctrl+Ins second. NextPane and PrevPane are in no menu and on no
// toolbar, so their actions exist because of their entries here.
constexpr Accelerator kAccelerators[] = {
    {"Ctrl+C", Command::EditCopy},         {"Ctrl+Ins", Command::EditCopy},
    {"Ctrl+X", Command::EditCut},          {"Shift+Del", Command::EditCut},
    {"Ctrl+V", Command::EditPaste},        {"Shift+Ins", Command::EditPaste},
    {"Ctrl+Z", Command::EditUndo},         {"Alt+Backspace", Command::EditUndo},
    {"Ctrl+Y", Command::EditRedo},         {"Ctrl+M", Command::FileMerge},
    {"Ctrl+N", Command::FileNew},          {"Ctrl+O", Command::FileOpen},
    {"Ctrl+S", Command::FileSave},         {"F6", Command::NextPane},
    {"Shift+F6", Command::PrevPane},       {"Ctrl+A", Command::AddFlarion},
    {"Ctrl+D", Command::DeleteFlarion},    {"Alt+S", Command::SelectSingle},
};

// Play, Pause, ResetEffects and the three Move commands are in no menu. Their actions are created
// from this table and take their text from the tool tip, so each of them needs a string with a
// second half.
constexpr int kMainToolbar[] = {
    Command::FileNew,      Command::FileOpen,        Command::FileSave,   0,
    Command::EditUndo,     Command::EditRedo,        0,                   Command::AddFlarion,
    Command::DeleteFlarion, 0,                       Command::ResetCamera, 0,
    Command::Play,         Command::Pause,           0,                   Command::ResetEffects,
    Command::MoveFigureEight, Command::MoveLine,     Command::MoveCircle, 0,
    Command::AppAbout,
};

// These commands are in the Selection menu too, so the button and the menu item share one action
// and are enabled and disabled together.
constexpr int kSelectionToolbar[] = {
    Command::ToggleSelectionMode,
    Command::SelectSingle,
    Command::ClearSelection,
};

// Serves both the string table and the icon table; in the latter the text is a resource path.
struct StringEntry
{
    int id;
    const char* text;
};

// The part before the newline is the prompt, the part after it the tool tip. FileMruFirst has no
// newline and so has a prompt only. Commands such as FileMerge and Options have no entry, and
// GetString returns null for them.
constexpr StringEntry kStrings[] = {
    // The program's own.
    {Command::DeleteFlarion, "Delete the selected effect\nDelete effect"},
    {Command::Wireframe, "Enable/disable wireframe mode\nToggle wireframe"},
    {Command::GraphBar, "Show/hide the graph bar\nToggle graph"},
    {Command::PropertiesBar, "Show/hide the properties bar\nToggle properties"},
    {Command::FlarionTree, "Show/hide the flarion tree view\nToggle flarion tree"},
    {Command::CameraMarker, "Show/hide the camera marker\nToggle camera marker"},
    {Command::SelectionToolbar, "Show/hide the selection toolbar\nToggle selection toolbar"},
    {Command::AddFlarion, "Add a new effect\nAdd effect"},
    {Command::ResetEffects, "Reset all effects\nReset"},
    {Command::MoveFigureEight, "Move the effects in a figure eight\nMove figure eight"},
    {Command::MoveLine, "Move the effects in a line\nMove line"},
    {Command::MoveCircle, "Move the effects in a circle\nMove circle"},
    {Command::Play, "Play the current effects\nPlay"},
    {Command::Pause, "Pause the current effects\nPause"},
    {Command::ToggleSelectionMode, "Toggle selection mode on/off\nToggle selection mode"},
    {Command::SelectSingle, "Select a single object.\nSingle selection"},
    {Command::ClearSelection, "Clear the current selection\nClear selection"},
    {Command::ResetCamera, "Resets the camera to it's default position\nReset camera"},
    // The standard commands'.
    {Command::FileNew, "Create a new document\nNew"},
    {Command::FileOpen, "Open an existing document\nOpen"},
    {Command::FileSave, "Save the active document\nSave"},
    {Command::FileSaveAs, "Save the active document with a new name\nSave As"},
    {Command::FileMruFirst, "Open this document"},
    {Command::AppExit, "Quit the application; prompts to save documents\nExit"},
    {Command::EditUndo, "Undo the last action\nUndo"},
    {Command::EditRedo, "Redo the previously undone action\nRedo"},
    {Command::EditCut, "Cut the selection and put it on the Clipboard\nCut"},
    {Command::EditCopy, "Copy the selection and put it on the Clipboard\nCopy"},
    {Command::EditPaste, "Insert Clipboard contents\nPaste"},
    {Command::MainToolbar, "Show or hide the toolbar\nToggle ToolBar"},
    {Command::AppAbout, "Display program information, version number and copyright\nAbout"},
    {Command::NextPane, "Switch to the next window pane\nNext Pane"},
    {Command::PrevPane, "Switch back to the previous window pane\nPrevious Pane"},
};

// Each button of the two toolbars has an entry here. The ":/" paths are Qt resource paths, so a
// new icon has to be compiled into the program's resources as well. Commands that are only in a
// menu, such as FileExport, go without.
constexpr StringEntry kIcons[] = {
    {Command::FileNew, ":/icons/new.svg"},
    {Command::FileOpen, ":/icons/open.svg"},
    {Command::FileSave, ":/icons/save.svg"},
    {Command::EditUndo, ":/icons/undo.svg"},
    {Command::EditRedo, ":/icons/redo.svg"},
    {Command::AddFlarion, ":/icons/add_flarion.svg"},
    {Command::DeleteFlarion, ":/icons/delete_flarion.svg"},
    {Command::ResetCamera, ":/icons/reset_camera.svg"},
    {Command::Play, ":/icons/play.svg"},
    {Command::Pause, ":/icons/pause.svg"},
    {Command::ResetEffects, ":/icons/reset.svg"},
    {Command::MoveFigureEight, ":/icons/figure_eight.svg"},
    {Command::MoveLine, ":/icons/line.svg"},
    {Command::MoveCircle, ":/icons/circle.svg"},
    {Command::AppAbout, ":/icons/about.svg"},
    {Command::ToggleSelectionMode, ":/icons/selection_mode.svg"},
    {Command::SelectSingle, ":/icons/select_single.svg"},
    {Command::ClearSelection, ":/icons/clear_selection.svg"},
};

// The first match wins, so an id must appear once in a table; a second entry would never be found.
// The order of the entries does not matter.
const char* Find(std::span<const StringEntry> table, int id)
{
    for (const StringEntry& entry : table)
    {
        if (entry.id == id)
            return entry.text;
    }
    return nullptr;
}

// The lines are named arrays because a CreditSection holds only a span of them. They have to live
// as long as kCredits does.
constexpr const char* kDesignLines[] = {"The Flarions developers"};
constexpr const char* kProgrammingLines[] = {"Everyone who sent a change to Flarions"};
constexpr const char* kThirdPartyLines[] = {"Qt 6 widgets and OpenGL", "stb_image by Sean Barrett"};
constexpr const char* kThanksLines[] = {"The effect artists who tried every build"};

// Each span takes its length from its array, so another name needs only another line there.
constexpr CreditSection kCredits[] = {
    {"Desing and Programming", kDesignLines},
    {"Additional Programming", kProgrammingLines},
    {"Third Party Code", kThirdPartyLines},
    {"Special Thanks to", kThanksLines},
};

} // namespace

// The size counts the separators and the end markers too, not just the items.
std::span<const MenuEntry> MainMenu()
{
    return kMainMenu;
}

std::span<const Accelerator> Accelerators()
{
    return kAccelerators;
}

// The zeros are part of the span, so its size is larger than the number of buttons.
std::span<const int> MainToolbar()
{
    return kMainToolbar;
}

std::span<const int> SelectionToolbar()
{
    return kSelectionToolbar;
}

// Returns both halves unsplit; GetPrompt and GetToolTip cut them apart.
const char* GetString(int id)
{
    return Find(kStrings, id);
}

CString GetPrompt(int id)
{
    const CString text = GetString(id);
    const int newline = text.Find('\n');
    // For "Create a new document\nNew" the newline is at index 21, so Left(21) gives the sentence
    // without the newline. A text without one is all prompt.
    return newline < 0 ? text : text.Left(newline);
}

CString GetToolTip(int id)
{
    const CString text = GetString(id);
    const int newline = text.Find('\n');
    // For the same text Mid(22) gives "New", the + 1 skipping the newline itself. Without a
    // newline the result is empty, and MainFrame then sets no tool tip of its own.
    return newline < 0 ? CString() : text.Mid(newline + 1);
}

const char* GetIconPath(int id)
{
    return Find(kIcons, id);
}

std::span<const CreditSection> AboutCredits()
{
    return kCredits;
}

} // namespace FrameResources
