/*
 * Builds the grid's lines once and queues the same arrays every frame until the published options
 * ask for something else. The constructor makes the first set; Render compares the options with
 * the spacing and colour last used and rebuilds before drawing when they differ. Without published
 * options the current values stay in use.
 */
#include "render/grid/grid.h"

#include <cmath>

#include "render/grid/grid_options.h"
#include "render/render3d.h"

namespace Flarion
{

namespace
{

bool UsableSpacing(float spacing)
{
    return std::isfinite(spacing) && spacing > 0;
}

} // namespace

Grid::Grid() : FlarionFx("Grid", "Flarx", 0)
{
    GenerateGrid();
}

Grid::~Grid() = default;

void Grid::GenerateGrid()
{
    if (const GridOptions* options = GridOptions::Published())
    {
        if (UsableSpacing(options->GetGridSpacing()))
            spacing_ = options->GetGridSpacing();
        colour_ = options->GetGridColour();
    }
    // Sized up front because the lambda below writes by position; the 164 vertices fit easily in
    // 16-bit indices.
    vertices_.assign(kVertices, VertexPCT{});
    indices_.assign(kVertices, 0);
    const float s = spacing_;
    // With a spacing of 2 the lines run from -40 to 40, and k = -20 to 20 places 41 of them in
    // each direction.
    const float edge = 20 * s;
    int n = 0;
    auto line = [&](const Vector3& a, const Vector3& b)
    {
        vertices_[static_cast<size_t>(n)] = VertexPCT{a, colour_, {0, 0}};
        vertices_[static_cast<size_t>(n + 1)] = VertexPCT{b, colour_, {0, 1}};
        indices_[static_cast<size_t>(n)] = static_cast<uint16_t>(n);
        indices_[static_cast<size_t>(n + 1)] = static_cast<uint16_t>(n + 1);
        n += 2;
    };
    for (int k = -20; k <= 20; ++k)
        line({static_cast<float>(k) * s, -edge, 0}, {static_cast<float>(k) * s, edge, 0});
    for (int k = -20; k <= 20; ++k)
        line({-edge, static_cast<float>(k) * s, 0}, {edge, static_cast<float>(k) * s, 0});
    generated_ = true;
}

bool Grid::Cull(Render3D*, Camera&, View&)
{
    const GridOptions* options = GridOptions::Published();
    return options && !options->IsGridVisible();
}

void Grid::Render(Render3D* render, Camera&, View&)
{
    const GridOptions* options = GridOptions::Published();
    if (options && !options->IsGridVisible())
        return;
    // An unusable spacing must not count as a change: GenerateGrid would ignore it, so it would
    // still differ next frame and force a rebuild every time.
    if (options &&
        ((UsableSpacing(options->GetGridSpacing()) && options->GetGridSpacing() != spacing_) ||
         options->GetGridColour() != colour_))
        generated_ = false;
    if (!generated_ || vertices_.empty())
        GenerateGrid();
    if (!render)
        return;
    render->PlotPrimitives(Render3D::identity, vertices_.data(), sizeof(VertexPCT),
                           static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()), Gfx::PrimitiveType::LineList, kLines,
                           static_cast<int>(VertexPCT::GetFlags()), render->GetDefaultMaterial());
}

} // namespace Flarion
