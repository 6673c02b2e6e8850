// The options' side of the application profile: the one part of the runtime
// that uses Qt (QSettings, INI format).
#include <QByteArray>
#include <QCoreApplication>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <cmath>
#include <cstring>

#include "platform/format.h"
#include "runtime/facade/flarions_options.h"

namespace
{

QString Key(const char* name)
{
    return QString::fromUtf8(name);
}

// An integer value of the current group, or `fallback` when the profile has
// none or holds something else than a 32-bit number.
uint32_t ReadWord(const QSettings& profile, const char* name, uint32_t fallback)
{
    // Read as 64 bits so that a word written signed or unsigned is accepted: -16777216 and
    // 4278190080 both become 0xFF000000. A missing value leaves ok false and so gives the
    // fallback.
    const QVariant value = profile.value(Key(name));
    bool ok = false;
    const qlonglong number = value.isValid() ? value.toLongLong(&ok) : 0;
    if (!ok || number < INT32_MIN || number > qlonglong{UINT32_MAX})
        return fallback;
    return static_cast<uint32_t>(number);
}

void ReadColour(const QSettings& profile, const char* name, Colour& colour)
{
    // The current colour is the fallback, so a missing or unusable entry changes nothing.
    colour.SetValue(ReadWord(profile, name, colour.GetValue()));
}

void WriteColour(QSettings& profile, const char* name, const Colour& colour)
{
    profile.setValue(Key(name), QVariant::fromValue(colour.GetValue()));
}

} // namespace

std::unique_ptr<QSettings> FlarionsOptions::OpenProfile()
{
    // The caller owns the profile. QSettings writes pending changes when it is destroyed, so the
    // object has to be let go before the program ends.
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QCoreApplication::organizationName(),
                                       QCoreApplication::applicationName());
}

// The group and key names must match those in SaveOptions, since a name changed on one side makes
// the saved value look absent. They are separate from the property names shown in the options
// window.
void FlarionsOptions::LoadOptions(QSettings& profile)
{
    profile.beginGroup("Colours");
    ReadColour(profile, "Background colour", backgroundColour_);
    for (int i = 0; i < kGraphColourCount; ++i)
        ReadColour(profile, Platform::Format("Graph colour %d", i + 1).c_str(), graphColours_[i]);
    profile.endGroup();

    profile.beginGroup("Grid");
    ReadColour(profile, "Colour", gridColour_);
    // The fallback is 1 and not the current state, so a profile without the entry turns a hidden
    // grid back on. Any non-zero number shows it.
    gridVisible_ = ReadWord(profile, "Visible", 1) != 0;
    // The float's own four bytes; anything else is not a spacing.
    const QByteArray spacing = profile.value("Spacing").toByteArray();
    if (spacing.size() == sizeof(float))
    {
        float value = 0.0f;
        // Copied byte by byte because the array's data need not be aligned for a float. The range
        // test follows since any four bytes can arrive here, including a NaN or an infinity.
        std::memcpy(&value, spacing.constData(), sizeof value);
        if (std::isfinite(value) && value >= kMinimumGridSpacing && value <= kMaximumGridSpacing)
            gridSpacing_ = value;
    }
    profile.endGroup();

    profile.beginGroup("Camera");
    const uint32_t controlType = ReadWord(profile, "ControlType", CameraControlType2);
    // Any number but 0 ends up as the second type, so a stored 7 becomes 1 and the field only
    // receives values the enumeration has.
    cameraControlType_ =
        controlType == CameraControlType1 ? CameraControlType1 : CameraControlType2;
    profile.endGroup();

    // The fields were written directly, without going through the properties, so the view has to
    // be told here.
    UpdateView();
}

void FlarionsOptions::SaveOptions(QSettings& profile) const
{
    profile.beginGroup("Colours");
    WriteColour(profile, "Background colour", backgroundColour_);
    for (int i = 0; i < kGraphColourCount; ++i)
        WriteColour(profile, Platform::Format("Graph colour %d", i + 1).c_str(), graphColours_[i]);
    profile.endGroup();

    profile.beginGroup("Grid");
    WriteColour(profile, "Colour", gridColour_);
    profile.setValue("Visible", gridVisible_ ? 1 : 0);
    // Stored as the float's raw bytes, which gives back exactly the same value; LoadOptions
    // accepts only an entry of this size.
    profile.setValue("Spacing",
                     QByteArray(reinterpret_cast<const char*>(&gridSpacing_), sizeof gridSpacing_));
    profile.endGroup();

    profile.beginGroup("Camera");
    profile.setValue("ControlType", cameraControlType_);
    profile.endGroup();
}
