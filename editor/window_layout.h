#pragma once

#include <QByteArray>
#include <QStringList>

#include "platform/cstring.h"

class QSettings;

// The main frame's window placement and the layout of its bars, as they are
// kept in the profile:
// - section "Flarions", value "Window Position": the window's geometry;
// - section "FlarionsBarState": the dock state (which bars show where) and
//   the names of the bars it describes;
// - sections "FlarionsBarState-SCBar-<id>": each docking bar's sizes when
//   docked along a horizontal edge, a vertical edge, and floating.
namespace WindowLayout
{

inline constexpr const char* kPlacementSection = "Flarions";
inline constexpr const char* kPlacementValue = "Window Position";
inline constexpr const char* kBarStateName = "FlarionsBarState";

struct BarSizes
{
    int horzCX = 200;
    int horzCY = 200;
    int vertCX = 200;
    int vertCY = 200;
    int floatCX = 250;
    int floatCY = 350;

    friend bool operator==(const BarSizes&, const BarSizes&) = default;
};

// "<name>-SCBar-<id>".
CString SizeSectionName(const char* stateName, int barId);
void WriteBarSizes(QSettings& profile, const char* stateName, int barId, const BarSizes& sizes);
// False, leaving `sizes` alone, when the section is missing or a value is
// not a number from 0 to 100000; sizes are read whole or not at all.
bool ReadBarSizes(QSettings& profile, const char* stateName, int barId, BarSizes& sizes);

struct DockState
{
    QByteArray state;
    QStringList bars;
};
void WriteDockState(QSettings& profile, const char* stateName, const DockState& dock);
// False when there is no stored state.
bool ReadDockState(QSettings& profile, const char* stateName, DockState& dock);
// Whether a stored layout fits a frame with these bars: it names at least
// one bar and only bars the frame has. One that does not is ignored whole.
bool BarsFit(const QStringList& stored, const QStringList& frameBars);

void WritePlacement(QSettings& profile, const QByteArray& geometry);
QByteArray ReadPlacement(QSettings& profile);

} // namespace WindowLayout
