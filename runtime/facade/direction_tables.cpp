/*
 * Fills the tables of unit directions. The sphere table is built from the circle table, so
 * BuildDirs2D has to run before BuildDirs3D.
 */
#include "runtime/facade/direction_tables.h"

#include <cmath>

#include "foundation/math/unit_completion.h"

namespace Flarion
{

void BuildDirs2D(Vector2* dirs)
{
    const float step = 6.2831855f / static_cast<float>(kNumDirs2D);
    float angle = 0.0f;
    for (int k = 0; k < kNumDirs2D; ++k)
    {
        dirs[k] = Vector2{std::cos(angle), std::sin(angle)};
        angle += step;
    }
}

void BuildDirs3D(const Vector2* dirs2D, Vector3* dirs)
{
    dirs[0] = Vector3{0.0f, 0.0f, 1.0f};
    for (int ring = 0; ring < kDirRings3D; ++ring)
    {
        // Ring 0 lies at 1 - 2/31, about 0.935, and ring 29 at about -0.935, so no ring falls on a
        // pole.
        const float height =
            1.0f - 2.0f * static_cast<float>(ring + 1) / static_cast<float>(kDirRings3D + 1);
        for (int j = 0; j < kNumDirs2D; ++j)
        {
            // The +z pole takes slot 0, the rings slots 1 to 960, and the -z pole slot 961.
            Vector3& dir = dirs[1 + kNumDirs2D * ring + j];
            dir = Vector3{dirs2D[j].x, dirs2D[j].y, height};
            CompleteUnit3(dir.z, dir.x, dir.y);
        }
    }
    dirs[kNumDirs3D - 1] = Vector3{0.0f, 0.0f, -1.0f};
}

} // namespace Flarion
