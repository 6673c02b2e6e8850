/*
 * Exports a document through the plug-ins that handle the output's extension. They write to a
 * staged file, which takes the target's place only after every export has succeeded, so a failed
 * run leaves an existing target as it was. Messages pass through a renaming step on their way to
 * the reporter.
 */
#include "cli/commands.h"
#include "cli/output_file.h"
#include "cli/reporter.h"
#include "cli/session.h"
#include "runtime/effects/export_errors.h"
#include "runtime/facade/flarx.h"
#include "runtime/scene/export_choice.h"

namespace Cli
{

namespace
{

// The plug-in wrote the staged file; its messages name the file the user
// asked for.
Flarion::ExportErrors NamingTarget(const Flarion::ExportErrors& errors, const CString& staged,
                                   const CString& target)
{
    // Takes the text by value, so the replacement changes a copy and the plug-in's own messages
    // stay intact.
    auto rename = [&](CString text)
    {
        text.Replace(staged.view(), target.view());
        return text;
    };
    Flarion::ExportErrors named;
    for (const CString& text : errors.GetWarnings())
        named.AddWarning(rename(text));
    for (const CString& text : errors.GetErrors())
        named.AddError(rename(text));
    for (const CString& text : errors.GetFatalErrors())
        named.AddFatalError(rename(text));
    return named;
}

} // namespace

int RunExport(const CommandContext& context, const ConvertArgs& args)
{
    Reporter reporter(context.err);
    const CString target(args.output);
    const CString extension = Flarion::ExportExtension(target);
    if (extension.IsEmpty())
    {
        reporter.Error("File extension must be included on export.");
        return kExitUsage;
    }
    // Passing true lets an existing file be replaced, as this command has no --force. Checking
    // before the load makes a bad path fail early.
    if (!CheckOutputPath(target, true, reporter))
        return kExitFailure;

    Session session(context.pluginFolder, reporter);
    if (!session.GetScene().Load(CString(args.document), reporter))
        return reporter.GetExitCode();

    StagedOutput staged;
    if (!staged.Create(target, reporter))
        return kExitFailure;
    const CString stagedPath = staged.GetPath();
    bool succeeded = true;
    const int exports = Flarion::ExportByExtension(
        session.GetFacade().GetFlarionFactory(), stagedPath, extension,
        session.GetScene().GetSystem(),
        [&](const Flarion::PluginHeader&, bool ok, const Flarion::ExportErrors& errors)
        {
            reporter.ExportMessages(NamingTarget(errors, stagedPath, target));
            if (!ok && errors.IsEmpty())
                reporter.Error("Export failed.");
            // One failure is enough to keep the file from being committed, even if a later plug-in
            // succeeds.
            succeeded = succeeded && ok;
        });
    // With no export the callback never ran and `succeeded` is still true, so this case must be
    // handled before the commit.
    if (exports == 0)
    {
        reporter.Error(
            CString::Formatted("No usable plug-in exports '.%s' files.", extension.c_str()));
        return kExitUsage;
    }
    if (!succeeded)
        return kExitFailure;
    return staged.Commit(reporter) ? kExitSuccess : kExitFailure;
}

} // namespace Cli
