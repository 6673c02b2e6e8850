/*
 * Builds the library's services, hands the lower layers a way to find them, and takes everything
 * down in a fixed order. The constructor makes all that needs no device, Init loads the plug-ins
 * and puts the effect manager into the task loop, and Init3D brings up the device and then the
 * draw queue. Destroy3D unloads the plug-ins before it frees the drawing objects, and it is final:
 * Init3D refuses to run after it. The destructor starts with the same step and then frees the
 * rest.
 */
#include "runtime/facade/flarx.h"

#include <cmath>

#include "foundation/math/colour.h"
#include "foundation/math/matrix.h"
#include "graph/graph_components.h"
#include "persistence/document/abc_property_loader_factory.h"
#include "persistence/document/abc_property_writer_factory.h"
#include "platform/format.h"
#include "render/mesh.h"
#include "render/mesh_builder.h"
#include "render/no_tex_material.h"
#include "render/projection.h"
#include "render/render3d.h"
#include "render/vertex_layouts.h"
#include "runtime/facade/direction_tables.h"
#include "runtime/facade/editing_services.h"
#include "selection/selection_manager3d.h"

// The constructor does not set this; the program publishes the object, and the destructor
// withdraws it.
Flarx* flarxAPI = nullptr;

namespace
{

// The layers below find the facade through these, as they would through
// flarxAPI: none while nothing is published.
Flarion::EffectServices* PublishedEffectServices()
{
    // A null Flarx pointer converts to a null interface pointer, so these three lookups need no
    // test of their own.
    return flarxAPI;
}

Flarion::SceneServices* PublishedSceneServices()
{
    return flarxAPI;
}

Flarion::DocumentServices* PublishedDocumentServices()
{
    return flarxAPI;
}

const Flarion::GridOptions* PublishedGridOptions()
{
    // The test is needed here because GetOptions must not be called through a null pointer.
    return flarxAPI ? &flarxAPI->GetOptions() : nullptr;
}

const GraphOptions* PublishedGraphOptions()
{
    return flarxAPI ? &flarxAPI->GetOptions() : nullptr;
}

const Colour kTestTextColour{0xFF00FF00};

Flarion::Material* CreateMarkerMaterial()
{
    auto* material = new Flarion::NoTexMaterial("No Texture Material");
    // The marker is a single flat triangle, so without this it would vanish when seen from behind.
    material->SetCullMode(Gfx::Cull::None);
    return material;
}

// A small arrow head, lying along +z.
Flarion::Mesh* CreateMarkerMesh(Flarion::Material* material)
{
    // The tip is at the origin, so a plain translation puts the tip exactly on the marked point.
    const Flarion::VertexPCT vertices[3] = {
        {Vector3{-0.25f, 0.0f, 1.0f}, Colour{0xFF0000FF}, Vector2{}},
        {Vector3{0.25f, 0.0f, 1.0f}, Colour{0xFF0000FF}, Vector2{}},
        {Vector3{0.0f, 0.0f, 0.0f}, Colour{0xFF00FF00}, Vector2{}},
    };
    Flarion::MeshBuilder builder;
    builder.BeginMesh();
    builder.AddTriChunk(material, Flarion::VertexPCT::GetFlags(), sizeof(Flarion::VertexPCT));
    builder.AddTriangle(&vertices[0], &vertices[1], &vertices[2]);
    // The caller owns the mesh, which was built with the material; Destroy3D therefore deletes the
    // mesh first.
    return builder.EndMesh();
}

// A pixel coordinate as the overlay prints it: truncated, and 0 for one
// that is no number or lies beyond any screen.
int TruncatedPixel(float value)
{
    constexpr float kLimit = 1.0e9f;
    // Converting a float outside the range of int is undefined, so the limit is tested before the
    // cast. For example, -3.7 gives -3, while a NaN or 2.0e9 gives 0.
    return std::isfinite(value) && std::fabs(value) < kLimit ? static_cast<int>(value) : 0;
}

} // namespace

// Members are built in the order the class declares them, whatever the order of this list. The
// marker material must stay declared before the mesh that uses it. The options come before the
// view, so they get the address of an object not yet constructed and may only store it.
Flarx::Flarx()
    : options_(&view_),
      selection3D_(new Flarion::SelectionManager3D()),
      undoRedo_(kUndoDepth),
      pcSelection_(false),
      editingServices_(new EditingServices),
      propertyLoaders_(new Flarion::ABCPropertyLoaderFactory(true)),
      propertyWriters_(new Flarion::ABCPropertyWriterFactory(true)),
      dirs2D_(new Vector2[Flarion::kNumDirs2D]),
      dirs3D_(new Vector3[Flarion::kNumDirs3D]),
      render_(new Flarion::Render3D(&d3d_)),
      markerMaterial_(CreateMarkerMaterial()),
      markerMesh_(CreateMarkerMesh(markerMaterial_))
{
    Flarion::BuildDirs2D(dirs2D_);
    Flarion::BuildDirs3D(dirs2D_, dirs3D_);
    // The layers get functions and not this object's address, so each lookup follows flarxAPI as
    // it stands at that moment, and gives null until the program publishes the facade.
    Flarion::EffectServices::SetPublishedLookup(&PublishedEffectServices);
    Flarion::SceneServices::SetPublishedLookup(&PublishedSceneServices);
    Flarion::DocumentServices::SetPublishedLookup(&PublishedDocumentServices);
    Flarion::GridOptions::SetPublishedLookup(&PublishedGridOptions);
    GraphOptions::SetPublishedLookup(&PublishedGraphOptions);
}

Flarx::~Flarx()
{
    // This comes first because unloading plug-ins take back what they registered, and the editor
    // registry and the property encodings must still exist for that.
    Destroy3D();
    // Plug-ins took their editors out of the registry when they were
    // unloaded, just now.
    delete editingServices_;
    editingServices_ = nullptr;
    // The task loop shuts down what it holds when it goes; the effect
    // manager is a member, not the loop's to delete.
    taskManager_.RemoveTask(&flarionManager_);
    delete[] dirs3D_;
    dirs3D_ = nullptr;
    delete[] dirs2D_;
    dirs2D_ = nullptr;
    delete selection3D_;
    selection3D_ = nullptr;
    delete propertyLoaders_;
    propertyLoaders_ = nullptr;
    delete propertyWriters_;
    propertyWriters_ = nullptr;
    // If another facade has been published in the meantime, its pointer is left alone.
    if (flarxAPI == this)
        flarxAPI = nullptr;
}

int Flarx::Init(const char* pluginFolder)
{
    const int loaded = factory_.Load(pluginFolder);
    // Once: a second entry would advance every effect twice a frame.
    if (!taskManager_.HasTask(&flarionManager_))
        taskManager_.AddTask(&flarionManager_, false);
    return loaded;
}

Gfx::HResult Flarx::Init3D(Gfx::Window* window, int width, int height, Gfx::Window* focusWindow)
{
    // Tested first because render_ is null from Destroy3D on, and the code below calls through it.
    if (destroyed3D_)
        return Gfx::kInvalidCall;
    // A later call with another window or size succeeds but changes nothing.
    if (d3d_.GetD3DDevice())
        return Gfx::kOk;
    const Gfx::HResult result = d3d_.Init(window, width, height, focusWindow);
    if (Gfx::Failed(result))
        return result;
    render_->Init();
    return Gfx::kOk;
}

void Flarx::Destroy3D()
{
    if (destroyed3D_)
        return;
    // Set before the teardown, so a call that comes back here while the plug-ins unload returns at
    // once.
    destroyed3D_ = true;
    // Plug-ins go first, while the draw queue and the device they may still use exist.
    factory_.Unload();
    delete markerMesh_;
    markerMesh_ = nullptr;
    delete markerMaterial_;
    markerMaterial_ = nullptr;
    delete render_;
    render_ = nullptr;
    // The draw queue was built on the address of d3d_, so the device is shut down only after the
    // queue is gone.
    d3d_.Kill();
}

int Flarx::GetNumDirs2D() const
{
    return Flarion::kNumDirs2D;
}

int Flarx::GetNumDirs3D() const
{
    return Flarion::kNumDirs3D;
}

const Vector2& Flarx::RandomDir2D()
{
    // The bound passed is the last index, 31, and not the count of 32.
    return dirs2D_[rand.GetInt(Flarion::kNumDirs2D - 1)];
}

const Vector3& Flarx::RandomDir3D()
{
    return dirs3D_[rand.GetInt(Flarion::kNumDirs3D - 1)];
}

bool Flarx::WorldToScreen(const Vector3& world, Vector3& screen, float& inverseW) const
{
    return Flarion::WorldToScreen(camera_, view_, world, screen, inverseW);
}

void Flarx::ScreenToRay(int x, int y, Vector3& origin, Vector3& direction) const
{
    Flarion::ScreenToRay(camera_, view_, x, y, origin, direction);
}

void Flarx::Test(int x, int y)
{
    // The draw queue is gone after Destroy3D, and the marker mesh with it.
    if (!render_)
        return;
    Vector3 origin;
    Vector3 direction;
    ScreenToRay(x, y, origin, direction);
    render_->PlotTextLine(kTestTextColour, Platform::Format("mouse(%d, %d)", x, y).c_str());
    render_->PlotTextLine(kTestTextColour, Platform::Format("ray(%.3f, %.3f, %.3f)",
                                                            static_cast<double>(direction.x),
                                                            static_cast<double>(direction.y),
                                                            static_cast<double>(direction.z))
                                               .c_str());

    const Vector3 marker = origin + direction * 10.0f;
    render_->PlotMesh(Matrix4Translation(marker), markerMesh_);
    Vector3 screen;
    float inverseW = 0.0f;
    // The result can be ignored: a point that cannot be projected gives zeros, which are printed
    // as (0, 0). Otherwise the marker should land close to pixel (x, y), which shows whether the
    // two conversions agree.
    WorldToScreen(marker, screen, inverseW);
    render_->PlotTextLine(kTestTextColour,
                          Platform::Format("World to screen(%d, %d)", TruncatedPixel(screen.x),
                                           TruncatedPixel(screen.y))
                              .c_str());
}

PLib::PropertyEditorFactoryDB& Flarx::GetEditorFactory()
{
    return *editingServices_->editorFactories;
}

PLib::PropertyWindowFonts& Flarx::GetFonts()
{
    return *editingServices_->fonts;
}

bool Flarx::CreateGraphComponents(QWidget* parent)
{
    // Only the call that makes the components uses the parent. Later calls keep the existing ones
    // and still return true, until DestroyGraphComponents allows a new set.
    if (!editingServices_->graphComponents)
        editingServices_->graphComponents = new GraphComponents(parent);
    return true;
}

GraphComponents* Flarx::GetGraphComponents()
{
    return editingServices_->graphComponents;
}

void Flarx::ClearGraph()
{
    if (editingServices_->graphComponents)
        editingServices_->graphComponents->Clear();
}

void Flarx::DestroyGraphComponents()
{
    delete editingServices_->graphComponents;
    // Cleared so that ClearGraph and GetGraphComponents see none, and the destructor of
    // EditingServices does not delete them again.
    editingServices_->graphComponents = nullptr;
    // Destroy3D unloads the plug-ins too, so Unload has to bear being called more than once.
    factory_.Unload();
}

Flarion::Selectable3DHolder* Flarx::GetSelection3DHolder()
{
    return selection3D_;
}
