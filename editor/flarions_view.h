#pragma once

#include <QMetaObject>
#include <QOpenGLWidget>
#include <memory>

#include "editor/flarions_view_core.h"

class QSurfaceFormat;

namespace Gfx
{
class ScopedSourceFactory;
}

// The editor's 3D view: a GL widget (3.3 core) around the view's logic
// (FlarionsViewCore). It sets the 3D side up when it is first shown, draws a
// frame whenever the task loop asks for one (at the display's rate, never
// while hidden or minimised), and turns Qt's mouse, wheel and key events into
// the view's, in device pixels. Every drag ends when the mouse is no longer
// the view's: on release, Escape, focus loss, deactivation and hiding.
class FlarionsView : public QOpenGLWidget
{
public:
    explicit FlarionsView(QWidget* parent = nullptr);
    // Releases the 3D side in the view's own GL context.
    ~FlarionsView() override;
    FlarionsView(const FlarionsView&) = delete;
    FlarionsView& operator=(const FlarionsView&) = delete;

    // What the view needs of GL; SetDefaultFormat installs it and must run
    // before the application object is made.
    static QSurfaceFormat RequiredFormat();
    static void SetDefaultFormat();

    // The view's logic: its state and its commands.
    FlarionsViewCore& Core() { return *core_; }
    const FlarionsViewCore& Core() const { return *core_; }

    // Sizes the device to the widget again (the main window asks when it is
    // activated).
    void ResizeToClient();

    // The widget's size in device pixels.
    int PixelWidth() const;
    int PixelHeight() const;

protected:
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    class Surface;

    void RequestFrame();
    void OnContextLost();

    std::unique_ptr<Surface> surface_;
    std::unique_ptr<Gfx::ScopedSourceFactory> sourceFactory_;
    std::unique_ptr<FlarionsViewCore> core_;
    QMetaObject::Connection contextLost_;
};
