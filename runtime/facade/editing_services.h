#pragma once

#include "runtime/facade/flarx.h"

namespace PLib
{
class PropertyEditorFactoryDB;
class PropertyWindowFonts;
} // namespace PLib

// What the editing user interface shares through the facade: one registry
// of property editors, the property window's fonts and the graph
// components. The fonts are made only once a GUI application exists, so the
// facade still builds with no display.
struct Flarx::EditingServices
{
    // The registry with the built-in editors, then the value and key-frame
    // editors (RegisterEditors); the fonts.
    EditingServices();
    ~EditingServices();
    EditingServices(const EditingServices&) = delete;
    EditingServices& operator=(const EditingServices&) = delete;

    // The facade's own editors, after the built-in ones, in this order:
    // "Colour4", "ColourKeyFrame", "FloatKeyFrame", "QuaternionKeyFrame",
    // "Vector2KeyFrame", "Vector3KeyFrame", "Vector4KeyFrame",
    // "UV2KeyFrame", "Vector2", "Vector3", "Quaternion". A name that is
    // taken already is left to its first factory.
    static void RegisterEditors(PLib::PropertyEditorFactoryDB& registry);

    PLib::PropertyEditorFactoryDB* editorFactories;
    PLib::PropertyWindowFonts* fonts;
    // Null until CreateGraphComponents.
    GraphComponents* graphComponents = nullptr;
};
