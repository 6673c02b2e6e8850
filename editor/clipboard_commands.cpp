/*
 * Carries out copy, cut and paste by joining three parts: the document supplies the selection and
 * takes in pasted effects, ClipboardFragments converts between objects and text, and the clipboard
 * access moves the text. Commands empty the status first and fill it only when they fail, so it
 * has to be read before the next command runs.
 */
#include "editor/clipboard_commands.h"

#include <vector>

#include "editor/clipboard_fragments.h"
#include "editor/flarions_doc.h"
#include "foundation/properties/property.h"
#include "runtime/effects/flarion_fx.h"
#include "runtime/facade/flarx.h"

ClipboardCommands::ClipboardCommands(FlarionsDoc& doc, ClipboardAccess& clipboard)
    : doc_(doc), clipboard_(clipboard)
{
}

bool ClipboardCommands::Take(const char* mimeType, std::string& text) const
{
    // Plain text is asked for only when our own format is absent, not when its content turns out
    // to be unreadable.
    return clipboard_.Get(mimeType, text) || clipboard_.GetText(text);
}

bool ClipboardCommands::CanCopyEffect() const
{
    return doc_.FindSelectedFx() != nullptr;
}

bool ClipboardCommands::CopyEffect()
{
    status_.Empty();
    const Flarion::FlarionFx* fx = doc_.FindSelectedFx();
    std::string text;
    // The null test must come first, as it keeps a null effect out of the list. The clipboard is
    // written only after this succeeds, so a failed copy leaves its old content in place.
    if (!fx || !ClipboardFragments::WriteEffects({fx}, doc_.GetPathName(), text))
    {
        status_ = fx ? "The effect cannot be copied." : "There is no effect selected to copy.";
        return false;
    }
    clipboard_.Put(ClipboardFragments::kEffectsMimeType, text);
    return true;
}

bool ClipboardCommands::CutEffect()
{
    // A failed copy removes nothing, so the effect is not lost. It also covers the case of no
    // selection, so RemoveFx is not reached with null.
    Flarion::FlarionFx* fx = doc_.FindSelectedFx();
    if (!CopyEffect())
        return false;
    doc_.RemoveFx(fx, true);
    return true;
}

bool ClipboardCommands::PasteEffects()
{
    status_.Empty();
    std::string text;
    CString problem;
    std::vector<Flarion::FlarionFx*> effects;
    // The factory comes from the facade; without a facade the list stays empty and the paste fails
    // as it does for an empty clipboard.
    if (flarxAPI && Take(ClipboardFragments::kEffectsMimeType, text))
        effects = ClipboardFragments::ReadEffects(text, doc_.GetPathName(),
                                                  &flarxAPI->GetFlarionFactory(), problem);
    if (effects.empty())
    {
        status_ = "The clipboard holds no effects to paste.";
        // The loader's own reason, if it gave one, follows the general message after a space.
        if (!problem.IsEmpty())
            status_ += " " + problem;
        return false;
    }
    // Initialised by the loader already; each one undo step.
    for (Flarion::FlarionFx* fx : effects)
        doc_.AddFx(fx, false, true);
    return true;
}

bool ClipboardCommands::CanCopyTrack(const PLib::Property* shown)
{
    return shown && ClipboardFragments::IsTrack(*shown);
}

bool ClipboardCommands::CopyTrack(const PLib::Property& shown)
{
    status_.Empty();
    std::string text;
    if (!ClipboardFragments::WriteTrack(shown, text))
    {
        status_ = CString::Formatted("The track of '%s' cannot be copied.", shown.GetName().c_str());
        return false;
    }
    clipboard_.Put(ClipboardFragments::kTrackMimeType, text);
    return true;
}

bool ClipboardCommands::PasteTrack(PLib::Property& shown)
{
    status_.Empty();
    std::string text;
    // A clipboard without text and one whose text is no track both end as NoTrack and share a
    // message.
    const ClipboardFragments::TrackPaste result =
        Take(ClipboardFragments::kTrackMimeType, text) ? ClipboardFragments::PasteTrack(text, shown)
                                                        : ClipboardFragments::TrackPaste::NoTrack;
    switch (result)
    {
    // The one successful case returns here with the status still empty; the others set it and go
    // on to return false.
    case ClipboardFragments::TrackPaste::Pasted:
        return true;
    case ClipboardFragments::TrackPaste::OtherType:
        status_ = CString::Formatted("The clipboard holds a track of another type than '%s'.",
                                     shown.GetName().c_str());
        break;
    case ClipboardFragments::TrackPaste::Refused:
        status_ = CString::Formatted("The track cannot be pasted into '%s'.", shown.GetName().c_str());
        break;
    case ClipboardFragments::TrackPaste::NoTrack:
        status_ = "The clipboard holds no key-frame track to paste.";
        break;
    }
    return false;
}
