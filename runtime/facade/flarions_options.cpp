/*
 * Presents the editor's options as properties that point straight at the fields, so the getters
 * see an edit without any copying. The background colour is the exception: the view keeps its own
 * clear colour, and OnChange passes the new one on through UpdateView.
 */
#include "runtime/facade/flarions_options.h"

#include "foundation/properties/property_float.h"
#include "keyframes/property_colour4.h"
#include "platform/format.h"
#include "render/material_properties.h"
#include "render/view.h"

namespace
{

constexpr const char* kGraphColourDescriptions[FlarionsOptions::kGraphColourCount] = {
    "First colour to use on graph control.",   "Second colour to use on graph control.",
    "Third colour to use on graph control.",   "Forth colour to use on graph control.",
    "Fifth colour to use on graph control.",   "Sixth colour to use on graph control.",
    "Seventh colour to use on graph control.", "Eighth colour to use on graph control.",
};

// Names and values are paired by position, and the count of 2 is given by hand where the property
// is added; change all three together.
constexpr const char* kControlTypeNames[] = {"Type 1", "Type 2"};
constexpr uint32_t kControlTypeValues[] = {FlarionsOptions::CameraControlType1,
                                           FlarionsOptions::CameraControlType2};

} // namespace

// The view is only stored here and must not be used yet: Flarx passes the address of a member that
// is constructed after its options.
FlarionsOptions::FlarionsOptions(Flarion::View* view) : PLib::PropertyOwner("Options"), view_(view)
{
    for (int i = 0; i < kGraphColourCount; ++i)
        graphColours_[i] = DefaultGraphColour(i);

    Flarion::MaterialProperties add(*this);
    add.Group("Colours");
    // The pointer is kept so that OnChange can recognise this property by its address.
    backgroundProperty_ =
        add.Add(new PLib::PropertyColour4("Background colour", &backgroundColour_, 0),
                "3D background colour.", "Background colour of the 3D view.");
    for (int i = 0; i < kGraphColourCount; ++i)
        add.Add(new PLib::PropertyColour4(CString::Formatted("Graph Colour %d", i + 1),
                                          &graphColours_[i], 0),
                Platform::Format("Graph colour %d.", i + 1).c_str(), kGraphColourDescriptions[i]);

    add.Group("Grid");
    add.Bool("Grid Visible", &gridVisible_, "Grid visibility.", "Controls visibility of the grid.");
    add.Add(new PLib::PropertyFloat("Grid Spacing", &gridSpacing_, 0, kMinimumGridSpacing,
                                    kMaximumGridSpacing),
            "Grid spacing.", "Sets the spacing of the grid in metres. Ranges from 0.1 to 100.");
    add.Add(new PLib::PropertyColour4("Grid Colour", &gridColour_, 0), "Grid colour.",
            "Controls the colour of the grid..");

    add.Group("Camera");
    add.Enum("Camera control type", &cameraControlType_, 2, kControlTypeNames, kControlTypeValues,
             "Camera control type.", "Defines how the camera behaves.");
}

Colour FlarionsOptions::GetGraphColour(int index) const
{
    // Both -1 and 8 become 7, so the array is never read outside its eight entries.
    if (index < 0 || index >= kGraphColourCount)
        index = kGraphColourCount - 1;
    return graphColours_[index];
}

void FlarionsOptions::OnChange(const PLib::Property& property)
{
    // The grid and the graph ask for their settings through the getters, so their properties need
    // no action here.
    if (&property == backgroundProperty_)
        UpdateView();
}

void FlarionsOptions::UpdateView() const
{
    if (view_)
        view_->SetClearColour(backgroundColour_);
}
