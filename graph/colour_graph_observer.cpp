/*
 * Shows a colour track as four curves with values from 0 to 1 and turns edits of them back into
 * whole colour keys. Refreshing spreads each key's bytes over the slots; writing packs four slot
 * values into one colour again. Both directions rely on the slot order red, green, blue, alpha.
 */
#include "graph/colour_graph_observer.h"

#include <algorithm>
#include <cmath>

const CString ColourGraphObserver::rGraphName = "r";
const CString ColourGraphObserver::gGraphName = "g";
const CString ColourGraphObserver::bGraphName = "b";
const CString ColourGraphObserver::aGraphName = "a";

namespace
{

enum Slot
{
    Red = 0,
    Green = 1,
    Blue = 2,
    Alpha = 3,
};

} // namespace

float ColourGraphObserver::ByteToValue(uint8_t byte)
{
    constexpr float k = 1.0f / 255.0f;
    return static_cast<float>(byte) * k;
}

uint8_t ColourGraphObserver::ValueToByte(float value)
{
    // Fractions are dropped: 0.5 gives 127.5 and so 127, and only 1.0 or more reaches 255.
    const float scaled = std::trunc(value * 255.0f);
    // Written as a negation so that NaN also gives 0; converting NaN or an out-of-range float to a
    // byte is undefined.
    if (!(scaled > 0))
        return 0;
    return static_cast<uint8_t>(std::min(scaled, 255.0f));
}

void ColourGraphObserver::SetFrames(KeyFrame<Colour>* track, PLib::PropertyKeyFrameBase* property)
{
    track_ = track;
    SetProperty(property);
}

const CString& ColourGraphObserver::GetSlotName(int slot) const
{
    // Same order as Slot; the index is not checked, so it must be 0 to 3.
    static const CString* const names[] = {&rGraphName, &gGraphName, &bGraphName, &aGraphName};
    return *names[slot];
}

bool ColourGraphObserver::IsSibling(int moved, int slot) const
{
    if (slot == moved)
        return false;
    // Moving alpha takes red, green and blue along whatever alpha_ says.
    if (moved == Alpha)
        return true;
    return slot != Alpha || alpha_;
}

void ColourGraphObserver::LimitMoved(float& y) const
{
    y = std::clamp(y, 0.0f, 1.0f);
}

void ColourGraphObserver::WriteKey(int index, float time, const Values& v, int moved, bool adding)
{
    Colour colour(ValueToByte(v[Red]), ValueToByte(v[Green]), ValueToByte(v[Blue]),
                  ValueToByte(v[Alpha]));
    // A new key keeps the alpha from v, and index is not used.
    if (adding)
    {
        InsertKey(track_, time, colour);
        return;
    }
    // Without alpha in step, a colour channel's move leaves the key opaque.
    if (moved != Alpha && !IsSibling(moved, Alpha))
        colour.SetAlpha(255);
    if (track_)
        track_->SetKey(index, time, colour);
}

void ColourGraphObserver::RefreshGraphPoints()
{
    RefreshSlots(track_, 4,
                 [](const Colour& c)
                 {
                     return Values{ByteToValue(c.GetRed()), ByteToValue(c.GetGreen()),
                                   ByteToValue(c.GetBlue()), ByteToValue(c.GetAlpha())};
                 });
}
