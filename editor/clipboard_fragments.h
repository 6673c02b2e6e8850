#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/cstring.h"

namespace Flarion
{
class FlarionFactory;
class FlarionFx;
} // namespace Flarion

namespace PLib
{
class Property;
}

// What the editor puts on the clipboard, as text in the document's own
// block format, so that it reads in any text editor and pastes back.
//
// Effects are their `Flarion` blocks exactly as a .flarion document holds
// them inside its `FlarionSystem` block; a whole document pastes as well.
//
// A key-framed track is its property's value, as a document holds it, in a
// block that names the property's type and name:
//
//   KeyFrameTrack "FloatKeyFrame" "Rate"
//   {
//     MetaData
//     { ... }
//     KeyFrames
//     { ... }
//   }
namespace ClipboardFragments
{

// The clipboard formats of our own; the same text also goes on as plain
// text.
inline constexpr const char* kEffectsMimeType = "application/x-flarions-effects";
inline constexpr const char* kTrackMimeType = "application/x-flarions-track";

// The effects' blocks, with relative file names stored against
// `documentPath` as saving the document there would. False (text empty)
// without the facade's property writers or when a value cannot be written.
bool WriteEffects(const std::vector<const Flarion::FlarionFx*>& effects,
                  const CString& documentPath, std::string& text);

// New effects made from the text's `Flarion` blocks (the caller's, already
// initialised with the facade's device), in the text's order; relative file
// names are resolved against `documentPath`. None when the text holds no
// effect the factory can make; `problem` then says why, when the loader
// said anything.
std::vector<Flarion::FlarionFx*> ReadEffects(std::string_view text, const CString& documentPath,
                                             Flarion::FlarionFactory* factory, CString& problem);

// Whether the property is a key-framed track.
bool IsTrack(const PLib::Property& property);
// The property's track. False for a property that is no track, or without
// the facade's property writers.
bool WriteTrack(const PLib::Property& property, std::string& text);

enum class TrackPaste
{
    Pasted,
    // The text holds no readable track.
    NoTrack,
    // A track of another type than the target's.
    OtherType,
    // The target refused the value.
    Refused,
};
// Replaces the target's keys with those of the text's track, through the
// property's change pipeline, so that it is one change (one undo step in
// the document). The target's graph settings stay as they are.
TrackPaste PasteTrack(std::string_view text, PLib::Property& target);

} // namespace ClipboardFragments
