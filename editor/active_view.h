#pragma once

#include "runtime/scene/scene_document.h"

// The orbit distance of the main window's active 3D view, which documents
// store as their camera's zoom. The view makes itself the active one; with
// no active view the zoom reads 10 and writes go nowhere.
class ViewZoom
{
public:
    virtual float GetZoom() const = 0;
    virtual void SetZoom(float zoom) = 0;

protected:
    ~ViewZoom() = default;
};

inline constexpr float kDefaultViewZoom = Flarion::kDocumentZoom;

// Not owned; null for none.
void SetActiveView(ViewZoom* view);
ViewZoom* GetActiveView();

float GetActiveViewZoom();
void SetActiveViewZoom(float zoom);
