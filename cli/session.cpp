/*
 * Sets up and ends what a command needs from the library. The constructor redirects message boxes,
 * then makes the facade and the scene, which is enough to load and simulate. StartDevice adds the
 * OpenGL context, source factory and window for commands that draw, and has to come before the
 * document is loaded. The destructor ends with the context, which the device needs until it is
 * released.
 */
#include "cli/session.h"

#include <string>

#include "platform/gfx/adapter.h"
#include "platform/gfx/gl/egl_context.h"
#include "platform/gfx/gl/gl_source.h"
#include "platform/gfx/gl/offscreen_window.h"
#include "platform/paths.h"
#include "runtime/facade/flarx.h"
#include "runtime/scene/scene_view.h"

namespace Cli
{

namespace
{

// What the headless device reports as the desktop: it shows nothing, so
// only its format matters.
constexpr Gfx::DisplayMode kDesktop{1920, 1080, 60, Gfx::Format::X8R8G8B8};

} // namespace

int Session::ReportingSink::Show(const CString& text, const CString& caption, unsigned style)
{
    const CString line = caption.IsEmpty() ? text : caption + ": " + text;
    // The icon is one field of the style bits, so it is masked out before comparing. A box with
    // any other icon, or none, becomes a warning.
    if ((style & Platform::kMsgIconMask) == Platform::MsgIconError)
        reporter_.Error(line);
    else
        reporter_.Warning(line);
    // Nothing is asked of anyone: the answer that changes nothing.
    const unsigned buttons = style & Platform::kMsgButtonsMask;
    // A Yes/No box has no Cancel button, so No takes its place.
    if (buttons == Platform::MsgYesNo)
        return Platform::AnswerNo;
    if (buttons == Platform::MsgOkCancel || buttons == Platform::MsgYesNoCancel)
        return Platform::AnswerCancel;
    return Platform::AnswerOk;
}

// The sink is installed by the initializer list, before Init loads the plug-ins, so boxes shown
// while loading are reported too.
Session::Session(const CString& pluginFolder, Reporter& reporter)
    : reporter_(reporter), sink_(reporter), scopedSink_(sink_)
{
    facade_ = std::make_unique<Flarx>();
    flarxAPI = facade_.get();
    facade_->Init(pluginFolder.c_str());
    scene_ = std::make_unique<Scene>(*facade_);
}

Session::~Session()
{
    // The scene goes first because its destructor takes the effects out of the facade's manager
    // through a reference.
    scene_.reset();
    // Unloads the plug-ins and releases the device while the context is
    // still current; clears flarxAPI.
    facade_.reset();
    window_.reset();
    sourceFactory_.reset();
    context_.reset();
}

bool Session::StartDevice(int width, int height)
{
    std::string error;
    context_ = Gfx::EglContext::Create(&error);
    if (!context_ || !context_->MakeCurrent())
    {
        reporter_.Error("No headless OpenGL 3.3 context: " +
                        (error.empty() ? std::string("it cannot be made current") : error));
        return false;
    }
    // Kept as a member because its effect is scoped: it has to be in place when the device is
    // created below.
    sourceFactory_ =
        std::make_unique<Gfx::ScopedSourceFactory>([] { return Gfx::GlSource::Create(kDesktop); });
    window_ = std::make_unique<Gfx::OffscreenWindow>();

    Flarion::D3D& d3d = facade_->GetD3D();
    // The tests run left to right, so Init3D is called only after Create succeeded. A null device
    // counts as failure even if both calls succeed.
    if (Gfx::Failed(d3d.Create()) ||
        Gfx::Failed(facade_->Init3D(window_.get(), width, height, nullptr)) || !d3d.GetD3DDevice())
    {
        reporter_.Error("The OpenGL device cannot be made.");
        return false;
    }
    Flarion::SetupSceneDevice(*facade_, window_.get(), width, height);
    return true;
}

ExitCode OpenDrawnDocument(Session& session, const CString& document, int width, int height)
{
    if (!session.StartDevice(width, height))
        return kExitFailure;
    Reporter& reporter = session.GetReporter();
    // The reporter's status tells a fatal load error from a plain one.
    if (!session.GetScene().Load(document, reporter))
        return reporter.GetExitCode();
    return kExitSuccess;
}

CString ProgramPluginFolder()
{
    CString folder = Platform::ProgramDirectory();
    Platform::PathAppend(folder, "Plugins");
    return folder;
}

} // namespace Cli
