#pragma once

#include <memory>

#include "cli/reporter.h"
#include "cli/scene.h"
#include "platform/cstring.h"
#include "platform/message_box.h"

class Flarx;

namespace Gfx
{
class EglContext;
class OffscreenWindow;
class ScopedSourceFactory;
} // namespace Gfx

namespace Cli
{

// The library as one command uses it: the facade, built and published as
// flarxAPI, with the plug-ins of a folder loaded, and the scene the command
// works on. Messages the library shows the user go to the reporter.
//
// One session lives at a time (there is one flarxAPI). It ends in the order
// the editor shuts down: the scene's effects first, then the facade, which
// unloads the plug-ins and releases the device, then the headless context.
class Session
{
public:
    Session(const CString& pluginFolder, Reporter& reporter);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Flarx& GetFacade() { return *facade_; }
    Scene& GetScene() { return *scene_; }
    Reporter& GetReporter() { return reporter_; }

    // A device that draws width x height pixels without a display (a
    // surfaceless EGL context and an offscreen window), with the 3D view
    // set up for it. False, with the reason reported, when none can be made.
    bool StartDevice(int width, int height);
    // The picture the device draws into; null before StartDevice.
    Gfx::OffscreenWindow* GetWindow() const { return window_.get(); }

private:
    // The library's message boxes, as lines of the report.
    class ReportingSink : public Platform::MessageSink
    {
    public:
        explicit ReportingSink(Reporter& reporter) : reporter_(reporter) {}
        int Show(const CString& text, const CString& caption, unsigned style) override;

    private:
        Reporter& reporter_;
    };

    Reporter& reporter_;
    ReportingSink sink_;
    Platform::ScopedMessageSink scopedSink_;
    // Built in this order, and ended in reverse.
    std::unique_ptr<Gfx::EglContext> context_;
    std::unique_ptr<Gfx::ScopedSourceFactory> sourceFactory_;
    std::unique_ptr<Gfx::OffscreenWindow> window_;
    std::unique_ptr<Flarx> facade_;
    std::unique_ptr<Scene> scene_;
};

// Readies the session to draw a document into width x height pixels: the
// device first, so that the effects' materials find it while the document
// is read, then the document. kExitSuccess, or the status its failure calls
// for (reported).
ExitCode OpenDrawnDocument(Session& session, const CString& document, int width, int height);

// The "Plugins" folder beside the running program.
CString ProgramPluginFolder();

} // namespace Cli
