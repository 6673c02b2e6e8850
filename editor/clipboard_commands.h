#pragma once

#include <string>

#include "platform/cstring.h"

class FlarionsDoc;

namespace PLib
{
class Property;
}

// The clipboard as the commands see it: text in a format of our own, put on
// together with the same text as plain text.
class ClipboardAccess
{
public:
    virtual ~ClipboardAccess() = default;
    // Replaces the clipboard's content with `text` in `mimeType` and as
    // plain text.
    virtual void Put(const char* mimeType, const std::string& text) = 0;
    // The content in `mimeType`; false when there is none.
    virtual bool Get(const char* mimeType, std::string& text) const = 0;
    virtual bool GetText(std::string& text) const = 0;
};

// Cut, Copy and Paste of the editor: on the selected effect of the scene,
// or, where the graph bar has the focus, on the key-framed track it shows.
// A cut is one undo step (the effect's removal), and so is each pasted
// effect and a pasted track. Pasting prefers our own format and falls back
// to plain text; text that holds nothing to paste changes nothing, and
// the command says why in its status text.
class ClipboardCommands
{
public:
    // Neither is owned.
    ClipboardCommands(FlarionsDoc& doc, ClipboardAccess& clipboard);

    bool CanCopyEffect() const;
    bool CopyEffect();
    // Copies, then takes the effect out of the scene (undoably).
    bool CutEffect();
    // Adds the clipboard's effects to the scene, the last one selected.
    bool PasteEffects();

    // `shown` is the property whose track the graph shows, or null.
    static bool CanCopyTrack(const PLib::Property* shown);
    bool CopyTrack(const PLib::Property& shown);
    bool CanPasteTrack(const PLib::Property* shown) const { return CanCopyTrack(shown); }
    bool PasteTrack(PLib::Property& shown);

    // What the last command reports for the status bar: empty after one
    // that did what it was asked.
    const CString& GetStatus() const { return status_; }

private:
    bool Take(const char* mimeType, std::string& text) const;

    FlarionsDoc& doc_;
    ClipboardAccess& clipboard_;
    CString status_;
};
