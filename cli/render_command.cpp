/*
 * Draws one frame of a document into a PNG file. The document is opened with a device, simulated,
 * drawn into the offscreen window, read back, encoded and written. A step that fails ends the
 * command with a failing status.
 */
#include "cli/commands.h"
#include "cli/output_file.h"
#include "cli/picture.h"
#include "cli/reporter.h"
#include "cli/session.h"
#include "platform/gfx/gl/offscreen_window.h"
#include "render/grid/grid.h"
#include "runtime/scene/scene_view.h"

namespace Cli
{

int RunRender(const CommandContext& context, const RenderArgs& args)
{
    Reporter reporter(context.err);
    const CString output(args.output);
    // Checked before the session is built, so that a bad path is refused before plug-ins are
    // loaded and anything is drawn.
    if (!CheckOutputPath(output, true, reporter))
        return kExitFailure;
    Session session(context.pluginFolder, reporter);
    const ExitCode opened =
        OpenDrawnDocument(session, CString(args.document), args.size.width, args.size.height);
    if (opened != kExitSuccess)
        return opened;
    Flarx& facade = session.GetFacade();
    Simulate(facade, args.run);

    Flarion::Grid grid;
    if (!Flarion::BeginSceneFrame(facade))
    {
        reporter.Error("The OpenGL device is gone.");
        return kExitFailure;
    }
    Flarion::QueueScene(facade, &grid);
    Flarion::EndSceneFrame(facade);

    // Not null here: opening the document succeeds only after StartDevice has made the window.
    const Gfx::OffscreenWindow& window = *session.GetWindow();
    const std::string png = EncodePng(window.ReadPixels(), static_cast<int>(window.GetWidth()),
                                      static_cast<int>(window.GetHeight()));
    if (png.empty())
    {
        reporter.Error("The picture cannot be encoded as PNG.");
        return kExitFailure;
    }
    return WriteOutputFile(output, png, reporter) ? kExitSuccess : kExitFailure;
}

} // namespace Cli
