#pragma once

#include "foundation/math/colour.h"

class Flarx;

namespace Flarion
{
class Camera;
class Selectable3D;
} // namespace Flarion

// The three arrows the 3D view draws on the primary selected object, along
// its own axes, by which the user drags and turns it. Each arrow is a tenth
// of the object's distance from the camera long, so it keeps its size on
// the screen.

// Red, green and blue; the one under the cursor is drawn brighter.
Colour AxisArrowColour(int axis, bool hovered);

// Queues the arrows; `hoverAxis` (0 X, 1 Y, 2 Z, -1 none) is brightened.
void DrawPrimaryAxes(const Flarion::Selectable3D& object, int hoverAxis);

// The arrow whose tip is nearest the cursor, within 20 pixels (X before Y
// before Z when as near); -1 for none, or with no object. An arrow whose
// tip lies behind the camera is never under the cursor.
int HitTestAxes(const Flarion::Selectable3D* object, const Flarion::Camera& camera,
                const Flarx& facade, int x, int y);
