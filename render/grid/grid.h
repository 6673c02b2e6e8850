#pragma once

#include <cstdint>
#include <vector>

#include "foundation/math/colour.h"
#include "platform/export.h"
#include "render/vertex_layouts.h"
#include "runtime/effects/flarion_fx.h"

namespace Flarion
{

// The ground grid of the editor's 3D view: 41 lines along each axis on the
// plane z = 0, 40 spacings across, centred on the origin, in the options'
// grid colour and spacing. The view owns its grid and draws it every frame;
// the lines are made again whenever the options' spacing or colour differ
// from the grid's.
class FLARX_API Grid : public FlarionFx
{
public:
    static constexpr int kLinesPerAxis = 41;
    static constexpr int kLines = 2 * kLinesPerAxis;
    static constexpr int kVertices = 2 * kLines;

    Grid();
    ~Grid() override;

    // True when the options hide the grid; Render checks that itself.
    bool Cull(Render3D* render, Camera& camera, View& view) override;
    // Queues the lines with the draw queue's default material.
    void Render(Render3D* render, Camera& camera, View& view) override;

    float GetSpacing() const { return spacing_; }
    const Colour& GetColour() const { return colour_; }
    bool IsGenerated() const { return generated_; }
    const std::vector<VertexPCT>& GetVertices() const { return vertices_; }
    const std::vector<uint16_t>& GetIndices() const { return indices_; }

protected:
    // Takes the options' spacing and colour when there are options and
    // builds the line arrays. A spacing that is not a positive number is
    // ignored: the grid keeps the one it has.
    void GenerateGrid();

private:
    bool generated_ = false;
    float spacing_ = 1.0f;
    Colour colour_{0xFFFFFF00u};
    std::vector<VertexPCT> vertices_;
    std::vector<uint16_t> indices_;
};

} // namespace Flarion
