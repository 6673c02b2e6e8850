/*
 * Ties one integer member to an editable property and to a stored profile value, and passes it to
 * the callback after an edit as well as after a load.
 */
#include "editor/autosave_options.h"

#include <QSettings>
#include <QVariant>

#include "editor/autosave_schedule.h"
#include "foundation/properties/property_int.h"

namespace
{

constexpr const char* kSection = "Autosave";
constexpr const char* kValue = "Interval";

} // namespace

AutosaveOptions::AutosaveOptions()
    : PLib::PropertyOwner(kOwnerName), minutes_(AutosaveSchedule::kDefaultMinutes)
{
    // The property is given the member's address, so OnChange can ignore its argument and report
    // minutes_ itself.
    auto* interval = new PLib::PropertyInt(kIntervalName, &minutes_, 0, 0,
                                           AutosaveSchedule::kMaximumMinutes);
    interval->SetToolTip("Minutes between autosaves.");
    interval->SetDescription("Minutes between saves of a modified document to its recovery file, "
                             "from which it is restored after a crash. 0 turns autosave off. "
                             "Ranges from 0 to 120.");
    AddProperty(interval, kOwnerName);
}

void AutosaveOptions::Load(QSettings& profile)
{
    profile.beginGroup(kSection);
    bool ok = false;
    const int minutes = profile.value(kValue).toInt(&ok);
    profile.endGroup();
    // ok is false for a missing or non-numeric value. 0 and 120 are accepted; -1 and 121 leave
    // minutes_ as it was.
    if (ok && minutes >= 0 && minutes <= AutosaveSchedule::kMaximumMinutes)
        minutes_ = minutes;
    // Runs even when the stored value was rejected, so the listener learns the interval in force.
    if (changed_)
        changed_(minutes_);
}

void AutosaveOptions::Save(QSettings& profile) const
{
    profile.beginGroup(kSection);
    profile.setValue(kValue, minutes_);
    profile.endGroup();
}

void AutosaveOptions::OnChange(const PLib::Property&)
{
    if (changed_)
        changed_(minutes_);
}
