#pragma once

#include "foundation/math/vector.h"
#include "foundation/properties/po_selection_manager.h"
#include "persistence/document/document_services.h"
#include "platform/export.h"
#include "platform/gfx/result.h"
#include "render/camera.h"
#include "render/d3d.h"
#include "render/scene_services.h"
#include "render/view.h"
#include "runtime/core/rand.h"
#include "runtime/core/task_manager.h"
#include "runtime/effects/effect_services.h"
#include "runtime/effects/flarion_factory.h"
#include "runtime/effects/flarion_manager.h"
#include "runtime/facade/flarions_options.h"
#include "selection/undo_redo.h"

class GraphComponents;
class QWidget;

namespace Gfx
{
class Window;
}

namespace PLib
{
class PropertyEditorFactoryDB;
class PropertyWindowFonts;
} // namespace PLib

namespace Flarion
{
class ABCPropertyLoaderFactory;
class ABCPropertyWriterFactory;
class LoadMessageView;
class Material;
class Mesh;
class Render3D;
class SelectionManager3D;
} // namespace Flarion

// The library facade: one object that owns every long-lived service of the
// library (random numbers, options, device, effect manager, task loop,
// plug-ins, 3D selection, undo, camera, view, property selection, property
// encodings, direction tables, draw queue). The program creates it at start
// and publishes it as flarxAPI, through which plug-ins reach the services.
//
// Everything but the device works without a display: construct, Init with
// a plug-in folder, then load, simulate, save and export. Init3D adds the
// device and the draw queue once the 3D view has a window.
//
// The layers below cannot name the facade. Each declares the services it
// needs as an interface (EffectServices, SceneServices, DocumentServices);
// the facade implements them and hands down how to find the published one.
class FLARX_API Flarx : public Flarion::EffectServices,
                        public Flarion::SceneServices,
                        public Flarion::DocumentServices
{
public:
    static constexpr int kUndoDepth = 128;

    // Builds every service; no device yet.
    Flarx();
    // Destroy3D; deletes the editing services; takes the effect manager out
    // of the task loop; frees the direction tables; deletes the 3D
    // selection and the property encodings; clears flarxAPI when it points
    // here; then the members go, last built first.
    ~Flarx() override;
    Flarx(const Flarx&) = delete;
    Flarx& operator=(const Flarx&) = delete;

    // Random numbers for effects and plug-ins.
    Flarion::Rand rand;

    // Loads the plug-ins of the folder and runs the effect manager in the
    // task loop from now on. Returns how many plug-ins this call loaded.
    int Init(const char* pluginFolder);
    // Creates the device for the window (D3D::Create must have run) and
    // readies the draw queue. Once a device exists, or after Destroy3D,
    // further calls do nothing: they return 0, or kInvalidCall after
    // Destroy3D. A failed attempt may be repeated.
    Gfx::HResult Init3D(Gfx::Window* window, int width, int height, Gfx::Window* focusWindow);
    // Unloads the plug-ins, frees the marker, the draw queue and the device.
    // Only the first call does anything; the destructor calls it too.
    void Destroy3D();

    FlarionsOptions& GetOptions() { return options_; }
    Flarion::D3D& GetD3D() { return d3d_; }
    // Null after Destroy3D.
    Flarion::Render3D* GetRender() override { return render_; }
    Flarion::FlarionManager& GetFlarionManager() { return flarionManager_; }
    Flarion::TaskManager& GetTaskManager() { return taskManager_; }
    Flarion::FlarionFactory& GetFlarionFactory() { return factory_; }
    Flarion::ABCPropertyLoaderFactory* GetPropertyLoaders() override { return propertyLoaders_; }
    Flarion::ABCPropertyWriterFactory* GetPropertyWriters() override { return propertyWriters_; }
    Flarion::SelectionManager3D* GetSelection3D() const { return selection3D_; }
    UndoRedo& GetUndoRedo() { return undoRedo_; }
    Flarion::Camera& GetCamera() override { return camera_; }
    Flarion::View& GetView() override { return view_; }
    PLib::POSelectionManager& GetPCSelection() { return pcSelection_; }

    // Evenly spread unit directions, for effects that want a random one.
    const Vector2* GetDirs2D() const { return dirs2D_; }
    int GetNumDirs2D() const;
    const Vector3* GetDirs3D() const { return dirs3D_; }
    int GetNumDirs3D() const;
    const Vector2& RandomDir2D();
    const Vector3& RandomDir3D();

    // Where a world point appears in the view: pixels from the view's top
    // left, depth, and 1/w. False (zeros) for a point at or behind the camera.
    bool WorldToScreen(const Vector3& world, Vector3& screen, float& inverseW) const;
    // The ray from the camera through pixel (x, y) of the view.
    void ScreenToRay(int x, int y, Vector3& origin, Vector3& direction) const;
    // A diagnostic overlay for pixel (x, y): the ray through it, a marker 10
    // metres along it and where the marker lands on the screen.
    void Test(int x, int y);

    // The editing services. The registry of property editors, by property
    // type name: the built-in editors, then the value and key-frame
    // editors; plug-ins register theirs and take them out before they
    // unload. The property window's fonts (null fonts until a GUI
    // application exists).
    PLib::PropertyEditorFactoryDB& GetEditorFactory();
    PLib::PropertyWindowFonts& GetFonts();
    // The graph bar's control and the editors of key-framed properties in
    // it, made once by the main frame in `parent`. False while there are
    // none to make.
    bool CreateGraphComponents(QWidget* parent);
    // Null before CreateGraphComponents and after DestroyGraphComponents.
    GraphComponents* GetGraphComponents();
    // Resets the graph control (the document calls it before an effect the
    // graph may show goes away); nothing without components.
    void ClearGraph();
    // Deletes the components, then unloads the plug-ins.
    void DestroyGraphComponents();

    // Where document loads show their messages (the editor's error list
    // dialog); not owned, null for none.
    void SetLoadMessageView(Flarion::LoadMessageView* view) { loadMessageView_ = view; }

private:
    // The property editor registry, the property window fonts and the graph
    // components; built in this place of the order.
    struct EditingServices;

    Flarion::Selectable3DHolder* GetSelection3DHolder() override;
    Flarion::D3D* GetEffectDevice() override { return &d3d_; }
    Flarion::LoadMessageView* GetLoadMessageView() override { return loadMessageView_; }

    // The members in the order they are built.
    FlarionsOptions options_;
    Flarion::D3D d3d_;
    Flarion::FlarionManager flarionManager_;
    Flarion::TaskManager taskManager_;
    Flarion::FlarionFactory factory_;
    Flarion::SelectionManager3D* selection3D_;
    UndoRedo undoRedo_;
    Flarion::Camera camera_;
    Flarion::View view_;
    PLib::POSelectionManager pcSelection_;
    EditingServices* editingServices_;
    Flarion::ABCPropertyLoaderFactory* propertyLoaders_;
    Flarion::ABCPropertyWriterFactory* propertyWriters_;
    Vector2* dirs2D_;
    Vector3* dirs3D_;
    Flarion::Render3D* render_;
    Flarion::Material* markerMaterial_;
    Flarion::Mesh* markerMesh_;

    Flarion::LoadMessageView* loadMessageView_ = nullptr;
    bool destroyed3D_ = false;
};

// The facade the program constructed, or null before and after it lives.
// Every user tests it and does without the service when it is null.
extern FLARX_API Flarx* flarxAPI;
