/*
 * Stores and reads the frame's layout through a QSettings the caller passes in, with no state of
 * its own. Each function opens one group and closes it before returning, since a group left open
 * would prefix the keys of later calls. Reading a dock state does not check its bars; BarsFit is
 * the separate test for that.
 */
#include "editor/window_layout.h"

#include <QSettings>
#include <QVariant>

#include "platform/format.h"

namespace WindowLayout
{

namespace
{

constexpr const char* kSizeNames[] = {"sizeHorzCX", "sizeHorzCY", "sizeVertCX",
                                      "sizeVertCY", "sizeFloatCX", "sizeFloatCY"};
// Paired by index with kSizeNames: both lists must keep the same order and length, six, which the
// loops below also count on.
constexpr int BarSizes::*kSizeFields[] = {&BarSizes::horzCX, &BarSizes::horzCY,
                                           &BarSizes::vertCX, &BarSizes::vertCY,
                                           &BarSizes::floatCX, &BarSizes::floatCY};
constexpr int kMaxSize = 100000;

QString Group(const CString& name)
{
    return QString::fromUtf8(name.c_str());
}

} // namespace

CString SizeSectionName(const char* stateName, int barId)
{
    return Platform::Format("%s-SCBar-%d", stateName, barId);
}

void WriteBarSizes(QSettings& profile, const char* stateName, int barId, const BarSizes& sizes)
{
    profile.beginGroup(Group(SizeSectionName(stateName, barId)));
    for (int i = 0; i < 6; ++i)
        profile.setValue(kSizeNames[i], sizes.*kSizeFields[i]);
    profile.endGroup();
}

bool ReadBarSizes(QSettings& profile, const char* stateName, int barId, BarSizes& sizes)
{
    // Values collect in a local copy, so a bad fourth value cannot leave three new sizes in the
    // caller's struct.
    BarSizes read;
    bool ok = true;
    profile.beginGroup(Group(SizeSectionName(stateName, barId)));
    for (int i = 0; i < 6 && ok; ++i)
    {
        // A missing key gives an invalid QVariant, whose toInt sets ok to false; that ends the
        // loop just as text or an out-of-range number does.
        const int value = profile.value(kSizeNames[i]).toInt(&ok);
        ok = ok && value >= 0 && value <= kMaxSize;
        if (ok)
            read.*kSizeFields[i] = value;
    }
    // Reached after a failed value too, because the loop ends through its condition and not by a
    // return.
    profile.endGroup();
    if (ok)
        sizes = read;
    return ok;
}

void WriteDockState(QSettings& profile, const char* stateName, const DockState& dock)
{
    profile.beginGroup(stateName);
    profile.setValue("State", dock.state);
    profile.setValue("Bars", dock.bars);
    profile.endGroup();
}

bool ReadDockState(QSettings& profile, const char* stateName, DockState& dock)
{
    profile.beginGroup(stateName);
    const QVariant state = profile.value("State");
    dock.state = state.toByteArray();
    dock.bars = profile.value("Bars").toStringList();
    profile.endGroup();
    // The two fields of `dock` are overwritten even when this is false, so callers must go by the
    // result.
    return state.isValid() && !dock.state.isEmpty();
}

bool BarsFit(const QStringList& stored, const QStringList& frameBars)
{
    if (stored.isEmpty())
        return false;
    // The frame may have bars the layout does not name: stored {A} fits {A, B}, but stored {A, C}
    // does not.
    for (const QString& bar : stored)
    {
        if (!frameBars.contains(bar))
            return false;
    }
    return true;
}

void WritePlacement(QSettings& profile, const QByteArray& geometry)
{
    profile.beginGroup(kPlacementSection);
    profile.setValue(kPlacementValue, geometry);
    profile.endGroup();
}

QByteArray ReadPlacement(QSettings& profile)
{
    profile.beginGroup(kPlacementSection);
    const QByteArray geometry = profile.value(kPlacementValue).toByteArray();
    profile.endGroup();
    return geometry;
}

} // namespace WindowLayout
