/*
 * Hosts a FlarionsViewCore in a Qt widget and translates between the two. A frame goes round
 * through Qt: the core's frame request reaches RequestFrame, update() schedules a paint, and
 * paintGL has the core render with the context current. initializeGL sets the core up for the
 * first context and restores its device for a later one, while OnContextLost releases the device
 * before the old context dies. Mouse handlers reconcile the held buttons with Qt's as well as
 * passing events on.
 */
#include "editor/flarions_view.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QScreen>
#include <QSurfaceFormat>
#include <QWheelEvent>
#include <cmath>

#include "editor/frame_resources.h"
#include "platform/gfx/adapter.h"
#include "platform/gfx/gl/gl_source.h"
#include "platform/gfx/window.h"

// The device draws into the widget's own framebuffer object, whichever it is
// at the moment (it changes when the widget is resized); Qt puts the frame on
// the screen after paintGL.
class FlarionsView::Surface : public Gfx::Window
{
public:
    explicit Surface(FlarionsView& view) : view_(view) {}
    uint32_t GetFramebuffer() const override { return view_.defaultFramebufferObject(); }
    // Closes the top-level window that holds the view, through Qt's usual close event, which the
    // window may refuse.
    void RequestClose() override
    {
        if (QWidget* window = view_.window())
            window->close();
    }

private:
    // The view owns this object through surface_, so the reference stays valid for the object's
    // life.
    FlarionsView& view_;
};

namespace
{

// The program's accelerators are the frame's, whether their command is
// enabled or not. Qt hands the keys of a disabled command on to the view,
// where they must not steer the camera (Ctrl+Z with nothing to undo would
// move it left).
bool IsAccelerator(const QKeyEvent& event)
{
    // The combination includes the modifiers, so a plain Z does not match an entry for Ctrl+Z and
    // still steers the camera.
    const QKeySequence pressed(event.keyCombination());
    for (const FrameResources::Accelerator& accelerator : FrameResources::Accelerators())
    {
        // PortableText keeps the table's key names independent of the user's language.
        if (QKeySequence(accelerator.keys, QKeySequence::PortableText) == pressed)
            return true;
    }
    return false;
}

// Left and right held together give kViewLeftButton | kViewRightButton; a button outside these
// three adds no bit.
unsigned ButtonsOf(Qt::MouseButtons buttons)
{
    unsigned held = 0;
    if (buttons & Qt::LeftButton)
        held |= kViewLeftButton;
    if (buttons & Qt::MiddleButton)
        held |= kViewMiddleButton;
    if (buttons & Qt::RightButton)
        held |= kViewRightButton;
    return held;
}

// Writes out only when it returns true; callers pass an uninitialised variable and must test the
// result first.
bool ViewButtonOf(Qt::MouseButton button, ViewMouseButton& out)
{
    switch (button)
    {
    case Qt::LeftButton:
        out = kViewLeftButton;
        return true;
    case Qt::MiddleButton:
        out = kViewMiddleButton;
        return true;
    case Qt::RightButton:
        out = kViewRightButton;
        return true;
    default:
        return false;
    }
}

// Modifiers are not looked at here, so Shift+W still means Forward unless IsAccelerator claimed it
// earlier. As in ViewButtonOf, out is written only on true.
bool CameraKeyOf(int key, CameraKey& out)
{
    switch (key)
    {
    case Qt::Key_PageUp:
    case Qt::Key_R:
        out = CameraKey::PitchUp;
        return true;
    case Qt::Key_Home:
    case Qt::Key_F:
        out = CameraKey::PitchDown;
        return true;
    case Qt::Key_Right:
    case Qt::Key_D:
        out = CameraKey::YawRight;
        return true;
    case Qt::Key_Left:
    case Qt::Key_A:
        out = CameraKey::YawLeft;
        return true;
    case Qt::Key_Up:
    case Qt::Key_W:
        out = CameraKey::Forward;
        return true;
    case Qt::Key_Down:
    case Qt::Key_S:
        out = CameraKey::Backward;
        return true;
    case Qt::Key_PageDown:
    case Qt::Key_C:
        out = CameraKey::Right;
        return true;
    case Qt::Key_End:
    case Qt::Key_Z:
        out = CameraKey::Left;
        return true;
    case Qt::Key_T:
        out = CameraKey::Up;
        return true;
    case Qt::Key_G:
        out = CameraKey::Down;
        return true;
    default:
        return false;
    }
}

} // namespace

FlarionsView::FlarionsView(QWidget* parent)
    : QOpenGLWidget(parent),
      surface_(std::make_unique<Surface>(*this)),
      core_(std::make_unique<FlarionsViewCore>())
{
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends moves only while a button is held, and the core would miss the
    // pointer passing over the view.
    setMouseTracking(true);
    core_->SetFrameRequest([this] { RequestFrame(); });
    // The core's destructor undoes this if it is still the active view.
    SetActiveView(core_.get());
}

FlarionsView::~FlarionsView()
{
    // Must come first: the base class destroys the context after core_ is gone, and the signal
    // would then run OnContextLost on a null core.
    QObject::disconnect(contextLost_);
    // The device's objects belong to this widget's context.
    const bool current = context() != nullptr;
    if (current)
        makeCurrent();
    // Reset by hand because the members' own destruction would come after doneCurrent.
    core_.reset();
    if (current)
        doneCurrent();
}

QSurfaceFormat FlarionsView::RequiredFormat()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    return format;
}

void FlarionsView::SetDefaultFormat()
{
    // The constructor sets no format itself, so a view gets this one only through the default.
    QSurfaceFormat::setDefaultFormat(RequiredFormat());
}

int FlarionsView::PixelWidth() const
{
    // Rounds to the nearest pixel: a width of 801 at a ratio of 1.5 is 1201.5 and becomes 1202.
    return static_cast<int>(std::lround(width() * devicePixelRatioF()));
}

int FlarionsView::PixelHeight() const
{
    return static_cast<int>(std::lround(height() * devicePixelRatioF()));
}

// Qt calls this with the new context current, and again if the widget gets another context, for
// example after moving to a different top-level window.
void FlarionsView::initializeGL()
{
    // The device layer's GL source answers for the context current now.
    Gfx::DisplayMode desktop{1280, 800, 60, Gfx::Format::X8R8G8B8};
    if (const QScreen* shown = screen())
    {
        // QScreen gives its size in device-independent pixels: 1280 by 720 at a ratio of 1.5
        // becomes 1920 by 1080. The values set above stand only when there is no screen.
        const QSize size = shown->size() * shown->devicePixelRatio();
        desktop.width = static_cast<uint32_t>(size.width());
        desktop.height = static_cast<uint32_t>(size.height());
        desktop.refreshRate = static_cast<uint32_t>(std::lround(shown->refreshRate()));
    }
    // Destroys the old factory before the new one is built; assignment alone would do it the other
    // way round.
    sourceFactory_.reset();
    sourceFactory_ = std::make_unique<Gfx::ScopedSourceFactory>(
        [desktop] { return Gfx::GlSource::Create(desktop); });

    // Drops the link to the previous context. On the first call the connection is empty and this
    // does nothing.
    QObject::disconnect(contextLost_);
    contextLost_ =
        connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] { OnContextLost(); });
    // Setup3D acts only once, so a later context has to go through RestoreDevice.
    if (core_->IsSetUp())
        core_->RestoreDevice(surface_.get(), PixelWidth(), PixelHeight());
    else
        core_->Setup3D(surface_.get(), PixelWidth(), PixelHeight());
}

void FlarionsView::OnContextLost()
{
    // Called with any context current, or none: the device's objects are
    // released in their own.
    makeCurrent();
    core_->ReleaseDevice();
    doneCurrent();
}

void FlarionsView::resizeGL(int, int)
{
    // Qt's arguments are in device-independent pixels, so the size is worked out again in device
    // pixels.
    core_->SetupDevice(PixelWidth(), PixelHeight());
}

void FlarionsView::paintGL()
{
    core_->RenderFrame();
}

void FlarionsView::ResizeToClient()
{
    // There is no context before the widget is first shown; initializeGL then sizes the device
    // itself. This is called outside Qt's GL callbacks, so the context must be made current by
    // hand.
    if (!context())
        return;
    makeCurrent();
    core_->SetupDevice(PixelWidth(), PixelHeight());
    doneCurrent();
}

void FlarionsView::RequestFrame()
{
    // Nothing is drawn that nobody sees.
    if (isVisible() && !(window() && window()->isMinimized()))
        update();
}

void FlarionsView::mousePressEvent(QMouseEvent* event)
{
    ViewMouseButton button;
    if (!ViewButtonOf(event->button(), button))
        return;
    // Qt already counts the new button as held, so this only lets go of others whose release never
    // arrived.
    core_->SyncButtons(ButtonsOf(event->buttons()));
    // Scaled, then cut to whole pixels: x 100.5 at a ratio of 1.5 is 150.75 and becomes 150.
    const QPointF at = event->position() * devicePixelRatioF();
    core_->ButtonPress(button, static_cast<int>(at.x()), static_cast<int>(at.y()));
    event->accept();
}

void FlarionsView::mouseReleaseEvent(QMouseEvent* event)
{
    ViewMouseButton button;
    if (ViewButtonOf(event->button(), button))
        core_->ButtonRelease(button);
    core_->SyncButtons(ButtonsOf(event->buttons()));
    event->accept();
}

void FlarionsView::mouseMoveEvent(QMouseEvent* event)
{
    // Comes before the move, so a drag whose release was missed ends instead of following the
    // pointer.
    core_->SyncButtons(ButtonsOf(event->buttons()));
    const QPointF at = event->position() * devicePixelRatioF();
    core_->MouseMove(static_cast<int>(at.x()), static_cast<int>(at.y()));
    event->accept();
}

void FlarionsView::wheelEvent(QWheelEvent* event)
{
    // Qt counts in eighths of a degree, so a common 15 degree notch gives the 120 that Wheel
    // expects.
    core_->Wheel(event->angleDelta().y());
    event->accept();
}

void FlarionsView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
    {
        core_->EndDrags();
        event->accept();
        return;
    }
    CameraKey key;
    if (IsAccelerator(*event) || !CameraKeyOf(event->key(), key))
    {
        // The base class ignores the key, which lets the parent widgets have it.
        QOpenGLWidget::keyPressEvent(event);
        return;
    }
    core_->KeyDown(key, event->count());
    event->accept();
}

void FlarionsView::focusOutEvent(QFocusEvent* event)
{
    core_->EndDrags();
    QOpenGLWidget::focusOutEvent(event);
}

void FlarionsView::hideEvent(QHideEvent* event)
{
    core_->EndDrags();
    QOpenGLWidget::hideEvent(event);
}

void FlarionsView::changeEvent(QEvent* event)
{
    // The event arrives on gaining activation too; only the loss ends drags.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        core_->EndDrags();
    QOpenGLWidget::changeEvent(event);
}
