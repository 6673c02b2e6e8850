/*
 * Builds and frees what the editing interface shares. The constructor makes the registry and the
 * fonts, then registers the facade's editors, each through Add and Keep, which settle who owns the
 * factory. The graph components start out null and come later, when the facade makes them.
 */
#include "runtime/facade/editing_services.h"

#include "attrview/property_editor_factory.h"
#include "attrview/property_window_fonts.h"
#include "editors/property_colour4_editor.h"
#include "editors/property_vector_editors.h"
#include "graph/graph_components.h"
#include "graph/property_key_frame_editors.h"

namespace
{

// Registers, or deletes when the name is taken: the registry owns only
// what it took.
void Keep(PLib::PropertyEditorFactory* factory)
{
    if (!factory->IsRegistered())
        delete factory;
}

template <typename Editor>
void Add(PLib::PropertyEditorFactoryDB& registry, const char* typeName)
{
    // The factory gets the registry in its constructor, so Keep can ask at once whether the name
    // was free.
    Keep(new PLib::PropertyEditorFactoryT<Editor>(&registry, typeName));
}

} // namespace

Flarx::EditingServices::EditingServices()
    : editorFactories(new PLib::PropertyEditorFactoryDB(true)), fonts(new PLib::PropertyWindowFonts)
{
    RegisterEditors(*editorFactories);
}

Flarx::EditingServices::~EditingServices()
{
    // Deleting null does nothing, so this also holds when the graph components were never made or
    // DestroyGraphComponents has already deleted them.
    delete graphComponents;
    delete editorFactories;
    delete fonts;
}

void Flarx::EditingServices::RegisterEditors(PLib::PropertyEditorFactoryDB& registry)
{
    Add<PropertyColour4Editor>(registry, "Colour4");
    // The key-framed types are edited as curves in the graph bar.
    Add<PropertyColourKeyFrameEditor>(registry, "ColourKeyFrame");
    Add<PropertyFloatKeyFrameEditor>(registry, "FloatKeyFrame");
    Add<PropertyQuaternionKeyFrameEditor>(registry, "QuaternionKeyFrame");
    Add<PropertyVector2KeyFrameEditor>(registry, "Vector2KeyFrame");
    Add<PropertyVector3KeyFrameEditor>(registry, "Vector3KeyFrame");
    Add<PropertyVector4KeyFrameEditor>(registry, "Vector4KeyFrame");
    Add<PropertyUV2KeyFrameEditor>(registry, "UV2KeyFrame");
    Add<PropertyVector2Editor>(registry, "Vector2");
    Add<PropertyVector3Editor>(registry, "Vector3");
    Add<PropertyQuaternionEditor>(registry, "Quaternion");
}
