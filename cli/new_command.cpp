/*
 * Builds a new document from the named effects, or from the default one, and saves it. Each name
 * is split, matched to a usable plug-in and turned into an effect that joins the scene. Errors are
 * collected over all names and checked once before the save, so a document lacking a requested
 * effect is not written.
 */
#include "cli/commands.h"
#include "cli/output_file.h"
#include "cli/reporter.h"
#include "cli/session.h"
#include "runtime/facade/flarx.h"

namespace Cli
{

namespace
{

// The usable plug-in of that name that lists the type, as the editor's
// "Add New Flarion" list offers it; null when there is none.
const Flarion::PluginHeader* FindEffectMaker(const Flarion::FlarionFactory& factory,
                                             const std::string& plugin, const std::string& type)
{
    Flarion::FlarionFactory::PluginList plugins;
    factory.ListPlugins(plugins);
    // Find gives an index, so 0 is a match too. If several plug-ins fit, the first in the list
    // wins.
    for (const Flarion::PluginHeader* header : plugins)
        if (header->usable && header->name == plugin.c_str() && header->fxTypes.Find(type) >= 0)
            return header;
    return nullptr;
}

} // namespace

int RunNew(const CommandContext& context, const NewArgs& args)
{
    Reporter reporter(context.err);
    // Tested before the plug-ins are loaded, so an existing file without --force is refused at
    // once.
    if (!CheckOutputPath(CString(args.output), args.force, reporter))
        return kExitFailure;

    Session session(context.pluginFolder, reporter);
    Scene& scene = session.GetScene();
    scene.ResetCamera();
    Flarion::FlarionFactory& factory = session.GetFacade().GetFlarionFactory();
    const std::vector<std::string> names =
        args.effects.empty() ? std::vector<std::string>{kDefaultEffect} : args.effects;
    for (const std::string& name : names)
    {
        std::string plugin;
        std::string type;
        std::string error;
        if (!ReadEffectName(name, plugin, type, error))
        {
            // Going on with the next name lets a single run report every bad one.
            reporter.Error("--effect: " + error);
            continue;
        }
        const Flarion::PluginHeader* maker = FindEffectMaker(factory, plugin, type);
        // A missing maker and a failed creation both leave `fx` null and share the message below.
        Flarion::FlarionFx* fx = maker ? factory.CreateFx(maker, CString(type)) : nullptr;
        if (!fx)
        {
            reporter.Error(CString::Formatted("No usable plug-in '%s' makes effects of type '%s'.",
                                              plugin.c_str(), type.c_str()));
            continue;
        }
        scene.Add(fx);
    }
    if (reporter.HasErrors())
        return kExitFailure;
    return scene.Save(CString(args.output), reporter) ? kExitSuccess : kExitFailure;
}

} // namespace Cli
