#pragma once

#include <span>

#include "platform/cstring.h"

// The program's resources as data: the main menu, the accelerators, the two
// toolbars, the string table (each command's status-bar prompt and tool
// tip) and the texts of the shell's dialogs. The main frame builds its
// actions from these tables; nothing here needs Qt.
namespace FrameResources
{

// The application name, under which the profile is kept beside the
// registry key, and the window title.
inline constexpr const char* kAppName = "Flarions";
// What the status bar says while no menu item is under the cursor.
inline constexpr const char* kIdleMessage = "Ready";

// The main menu, popups bracketing their items, in display order.
struct MenuEntry
{
    enum Kind
    {
        Item,
        Separator,
        Popup,
        EndPopup,
    };
    Kind kind;
    int id;           // Item: the command; Popup: 0
    const char* text; // Item, Popup: "&Text\tShortcut"
};
std::span<const MenuEntry> MainMenu();

// Key combinations in Qt's portable text ("Ctrl+Ins") and their commands.
// A command may have several; its first one is the one its menu item shows.
struct Accelerator
{
    const char* keys;
    int id;
};
std::span<const Accelerator> Accelerators();

// Toolbar buttons in order; 0 is a separator.
std::span<const int> MainToolbar();
std::span<const int> SelectionToolbar();

// The string table entry of a command ("prompt\ntool tip"), or null.
const char* GetString(int id);
// Its two halves; empty without an entry.
CString GetPrompt(int id);
CString GetToolTip(int id);

// The resource path of a toolbar command's icon (":/icons/new.svg"), or
// null for commands without one.
const char* GetIconPath(int id);
// The program's own icon.
inline constexpr const char* kProgramIconPath = ":/icons/flarions.svg";

// The about box.
inline constexpr const char* kAboutCaption = "About Flarions";
inline constexpr const char* kAboutVersion = "Flarions Version 1.0";
inline constexpr const char* kAboutBuild = " (Build 20)";
inline constexpr const char* kAboutPluginsButton = "About &Plugins";
struct CreditSection
{
    const char* heading;
    std::span<const char* const> lines;
};
std::span<const CreditSection> AboutCredits();

// The plug-in list.
inline constexpr const char* kPluginInfoCaption = "Plugin Info";
inline constexpr const char* kNoPlugins = "No plugins loaded.";
inline constexpr const char* kPluginError = " (error)";

// The options dialog.
inline constexpr const char* kOptionsCaption = "Options";
inline constexpr const char* kOptionsArea = "Options Area";
inline constexpr const char* kOptionsDone = "Done";
inline constexpr const char* kPropertyWindowName = "Property Window";

// The docking bars' titles and ids.
inline constexpr const char* kTreeBarTitle = "Flarions";
inline constexpr const char* kPropertiesBarTitle = "Properties";
inline constexpr const char* kGraphBarTitle = "Graph";
inline constexpr int kTreeBarId = 1;
inline constexpr int kPropertiesBarId = 2;
inline constexpr int kGraphBarId = 3;

} // namespace FrameResources
