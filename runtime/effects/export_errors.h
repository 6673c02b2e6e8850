#pragma once

#include "platform/cstring.h"
#include "platform/export.h"

namespace Flarion
{

// The messages of one export, which the plug-in fills and the editor shows
// in the error list dialog. Warnings leave a usable file; errors and fatal
// errors are the plug-in's to judge (it says so by its return value).
class ExportErrors
{
public:
    void AddWarning(const CString& message) { warnings_.AddTail(message); }
    void AddError(const CString& message) { errors_.AddTail(message); }
    void AddFatalError(const CString& message) { fatalErrors_.AddTail(message); }

    const CStringList& GetWarnings() const { return warnings_; }
    const CStringList& GetErrors() const { return errors_; }
    const CStringList& GetFatalErrors() const { return fatalErrors_; }
    bool IsEmpty() const
    {
        return warnings_.IsEmpty() && errors_.IsEmpty() && fatalErrors_.IsEmpty();
    }

private:
    CStringList warnings_;
    CStringList errors_;
    CStringList fatalErrors_;
};

} // namespace Flarion
