#include "runtime/facade/editing_services.h"

#include "attrview/property_editor_factory.h"
#include "attrview/property_window_fonts.h"
#include "editors/property_colour4_editor.h"
#include "editors/property_vector_editors.h"

namespace
{

// Holds the place of an editor that is not built yet: the name and its
// place in the order are taken, but it makes no editor, so a property of
// that type gets no row.
class PendingEditorFactory : public PLib::PropertyEditorFactory
{
public:
    using PLib::PropertyEditorFactory::PropertyEditorFactory;
    PLib::PropertyEditor* Create() override { return nullptr; }
};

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
    delete editorFactories;
    delete fonts;
}

void Flarx::EditingServices::RegisterEditors(PLib::PropertyEditorFactoryDB& registry)
{
    Add<PropertyColour4Editor>(registry, "Colour4");
    // The key-framed types are edited as curves in the graph bar; their
    // editors come with the graph components.
    for (const char* typeName :
         {"ColourKeyFrame", "FloatKeyFrame", "QuaternionKeyFrame", "Vector2KeyFrame",
          "Vector3KeyFrame", "Vector4KeyFrame", "UV2KeyFrame"})
        Keep(new PendingEditorFactory(&registry, typeName));
    Add<PropertyVector2Editor>(registry, "Vector2");
    Add<PropertyVector3Editor>(registry, "Vector3");
    Add<PropertyQuaternionEditor>(registry, "Quaternion");
}
