/*
 * Keeps one process-wide pointer to the active view and passes zoom reads and writes on to it when
 * set.
 */
#include "editor/active_view.h"

namespace
{

ViewZoom* g_activeView = nullptr;

} // namespace

void SetActiveView(ViewZoom* view)
{
    g_activeView = view;
}

ViewZoom* GetActiveView()
{
    return g_activeView;
}

float GetActiveViewZoom()
{
    return g_activeView ? g_activeView->GetZoom() : kDefaultViewZoom;
}

void SetActiveViewZoom(float zoom)
{
    if (g_activeView)
        g_activeView->SetZoom(zoom);
}
