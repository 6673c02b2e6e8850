#pragma once

#include <QStringList>
#include <gtest/gtest.h>

class MainFrame;
class QAction;
class QMenu;

// Pieces of the shell tests: one application per test program with private
// configuration, state and runtime folders (so the profile is the test's
// own), and views of the main frame's menus as text.
namespace ShellTest
{

// The test program's application (see TestSupport::QtEnvironment), the
// profile under the program's own names.
::testing::Environment* NewQtEnvironment();

// Forgets every value of the test program's profile.
void ClearProfile();

// Every entry of the menu bar, depth first, with its command id:
// "&File/&New\tCtrl+N #57600", "&File/-" for a separator,
// "&View/&Toolbars/&Main #59392". Hidden entries are left out.
QStringList MenuEntries(const MainFrame& frame);
// The toolbar's buttons by command id, "|" for separators.
QStringList ToolBarEntries(const MainFrame& frame, const char* objectName);

// Runs the event loop for `ms` milliseconds.
void Spin(int ms);

} // namespace ShellTest
