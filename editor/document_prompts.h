#pragma once

#include "platform/cstring.h"

namespace Flarion
{
class ExportErrors;
class FlarionFactory;
struct PluginHeader;
} // namespace Flarion

// What the document asks of the user besides messages (those go through
// Platform::ShowMessage): which file, which effect type, and the list of an
// export's errors. The program answers with dialogs; tests answer from a
// script. Filters have the form "Description|pattern|...||".
class DocumentPrompts
{
public:
    virtual ~DocumentPrompts() = default;

    // An existing file to read; false when cancelled. A name typed without
    // an extension gets `defaultExtension` (without its dot; empty: none).
    virtual bool ChooseFileToOpen(const CString& filter, const CString& defaultExtension,
                                  CString& path) = 0;
    // A file to write, suggesting `fileName`; an existing one is confirmed
    // first. False when cancelled.
    virtual bool ChooseFileToSave(const CString& filter, const CString& defaultExtension,
                                  const CString& fileName, CString& path) = 0;
    // The "Add New Flarion" dialog over the factory's plug-ins: false when
    // cancelled or closed with no row chosen.
    virtual bool ChooseNewFlarion(Flarion::FlarionFactory& factory,
                                  const Flarion::PluginHeader*& plugin, CString& fxType) = 0;
    // The error list of an export that failed, modally.
    virtual void ShowExportErrors(const Flarion::ExportErrors& errors) = 0;
    // The wait cursor, while a file is being read.
    virtual void SetBusy(bool busy) { (void)busy; }
};
