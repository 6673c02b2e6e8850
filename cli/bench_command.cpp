/*
 * Measures the preview loop by stepping a document's effects a fixed 1/60 s per frame and drawing
 * each frame into an offscreen window. Neighbouring stages share a clock reading, so update, build
 * and draw adjoin without gaps. Frames follow each other without waiting, so the effect time that
 * passes is independent of the time measured.
 */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <ostream>

#include "cli/commands.h"
#include "cli/reporter.h"
#include "cli/session.h"
#include "cli/stage_timer.h"
#include "platform/gfx/gl/offscreen_window.h"
#include "render/grid/grid.h"
#include "runtime/effects/flarion_system.h"
#include "runtime/facade/flarx.h"
#include "runtime/scene/scene_view.h"

namespace Cli
{

namespace
{

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

int CountSceneParticles(const Flarion::FlarionSystem& system)
{
    int count = 0;
    for (const Flarion::FlarionFx* fx : system.GetFlarions())
        count += CountParticles(*fx);
    return count;
}

} // namespace

int RunBench(const CommandContext& context, const BenchArgs& args)
{
    Reporter reporter(context.err);
    Session session(context.pluginFolder, reporter);
    // Returning here keeps the code below from using the scene and window of a document that
    // failed to open.
    const ExitCode opened =
        OpenDrawnDocument(session, CString(args.document), args.size.width, args.size.height);
    if (opened != kExitSuccess)
        return opened;
    Scene& scene = session.GetScene();

    Flarx& facade = session.GetFacade();
    const Gfx::OffscreenWindow& window = *session.GetWindow();
    Flarion::Grid grid;
    // Rounded to the nearest frame: 5 s gives 300. A tiny request such as 0.001 s rounds to 0 and
    // is raised to 1, so at least one frame is measured.
    const int frames =
        std::max(1, static_cast<int>(std::lround(args.seconds * kBenchFramesPerSecond)));
    const float dt = 1.0f / kBenchFramesPerSecond;
    StageTimer update;
    StageTimer build;
    StageTimer draw;
    int peak = 0;
    for (int frame = 0; frame < frames; ++frame)
    {
        const Clock::time_point start = Clock::now();
        facade.GetFlarionManager().Update(dt);
        const Clock::time_point updated = Clock::now();
        // A lost device ends the run before any figures are printed, so partial timings never
        // reach `out`.
        if (!Flarion::BeginSceneFrame(facade))
        {
            reporter.Error("The OpenGL device is gone.");
            return kExitFailure;
        }
        Flarion::QueueScene(facade, &grid);
        const Clock::time_point built = Clock::now();
        Flarion::EndSceneFrame(facade);
        // Reading a pixel waits until the frame is really drawn.
        window.ReadPixel(0, 0);
        const Clock::time_point drawn = Clock::now();
        // The bookkeeping and the particle count come after the last clock reading, so their cost
        // falls into none of the three stages.
        update.Add(Milliseconds(start, updated));
        build.Add(Milliseconds(updated, built));
        draw.Add(Milliseconds(built, drawn));
        peak = std::max(peak, CountSceneParticles(scene.GetSystem()));
    }

    context.out << "frames: " << frames << " of 1/" << kBenchFramesPerSecond << " s, "
                << args.size.width << "x" << args.size.height << " pixels\n"
                << StageLine("update", update) << '\n'
                << StageLine("build", build) << '\n'
                << StageLine("draw", draw) << '\n'
                << "particles: " << CountSceneParticles(scene.GetSystem()) << " at the end, "
                << peak << " at most\n";
    return kExitSuccess;
}

} // namespace Cli
