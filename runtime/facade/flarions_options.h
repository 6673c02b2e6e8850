#pragma once

#include <cstdint>
#include <memory>

#include "foundation/math/colour.h"
#include "foundation/properties/property_owner.h"
#include "graph/graph_options.h"
#include "platform/export.h"
#include "render/grid/grid_options.h"

class QSettings;

namespace Flarion
{
class View;
}

// The editor's options: the colours of the 3D view and the graph, the grid,
// and how the camera is steered. They are edited in the options window as
// properties and kept in the application's profile between runs.
//
// The grid reads its settings through GridOptions and the graph its colours
// through GraphOptions, which these implement.
class FLARX_API FlarionsOptions : public PLib::PropertyOwner,
                                  public Flarion::GridOptions,
                                  public GraphOptions
{
public:
    enum CameraControlType : uint32_t
    {
        CameraControlType1 = 0,
        CameraControlType2 = 1,
    };

    static constexpr float kMinimumGridSpacing = 0.1f;
    static constexpr float kMaximumGridSpacing = 100.0f;
    // The registry key the profile is kept under: the editor's organisation
    // name, beside its application name "Flarions".
    static constexpr const char* kProfileName = "Flarions Particle Effects Editor";

    // `view` takes the background colour as its clear colour whenever the
    // colour is loaded or changed; it is not owned and may be null.
    explicit FlarionsOptions(Flarion::View* view = nullptr);

    // The application's profile: an INI file in the user's configuration
    // folder, named by the organisation and application names the program
    // has set (the organisation being kProfileName).
    static std::unique_ptr<QSettings> OpenProfile();

    // Reads the options from the profile. A value the profile lacks keeps
    // the current one, except that the grid shows and the camera is steered
    // the second way unless the profile says otherwise. Values that make no
    // sense (a grid spacing outside its range, an unknown control type)
    // are ignored the same way. The view then takes the background colour.
    void LoadOptions(QSettings& profile);
    void SaveOptions(QSettings& profile) const;

    Colour GetBackgroundColour() const { return backgroundColour_; }
    // Index 0 to 7; the last colour for any other.
    Colour GetGraphColour(int index) const override;
    Colour GetGridColour() const override { return gridColour_; }
    bool IsGridVisible() const override { return gridVisible_; }
    float GetGridSpacing() const override { return gridSpacing_; }
    CameraControlType GetCameraControlType() const
    {
        return static_cast<CameraControlType>(cameraControlType_);
    }

    void SetView(Flarion::View* view) { view_ = view; }

    void OnChange(const PLib::Property& property) override;

private:
    void UpdateView() const;

    Flarion::View* view_;
    Colour backgroundColour_{0xFF000000};
    Colour graphColours_[kGraphColourCount];
    Colour gridColour_{0xFFFFFF00};
    bool gridVisible_ = true;
    float gridSpacing_ = 1.0f;
    // A plain word, as the enumeration property stores it.
    uint32_t cameraControlType_ = CameraControlType2;
    PLib::Property* backgroundProperty_ = nullptr;
};
