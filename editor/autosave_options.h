#pragma once

#include <functional>

#include "foundation/properties/property_owner.h"

class QSettings;

// The autosave setting, an owner of its own beside the program's options:
// the options window lists it under "Options", and it is kept in the
// profile's section "Autosave" (value "Interval", in minutes).
class AutosaveOptions : public PLib::PropertyOwner
{
public:
    static constexpr const char* kOwnerName = "Autosave";
    static constexpr const char* kIntervalName = "Autosave interval";

    AutosaveOptions();

    int GetIntervalMinutes() const { return minutes_; }
    // Told the new interval whenever it is edited or loaded.
    void SetIntervalCallback(std::function<void(int)> callback) { changed_ = std::move(callback); }

    // A value the profile lacks, or one out of range, keeps the current one.
    void Load(QSettings& profile);
    void Save(QSettings& profile) const;

    void OnChange(const PLib::Property& property) override;

private:
    int minutes_;
    std::function<void(int)> changed_;
};
