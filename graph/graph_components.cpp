/*
 * Builds one graph control together with the objects that work on it, and ties their lifetimes
 * together. The linear function is only lent to the control, so the destructor here deletes it
 * itself. Static pointers in the key-frame editors lead to this object from the end of the
 * constructor until the destructor clears them, or until another instance takes them over.
 */
#include "graph/graph_components.h"

#include "graph/colour_graph_observer.h"
#include "graph/colour_graph_visualiser.h"
#include "graph/float_graph_observer.h"
#include "graph/graph_ctrl.h"
#include "graph/graph_function.h"
#include "graph/graph_point_editors.h"
#include "graph/property_key_frame_editors.h"
#include "graph/uv2_graph_sync_observer.h"
#include "graph/vector_graph_sync_observer.h"

GraphComponents::GraphComponents(QWidget* parent)
    : linearFunction_(new LinearGraphFunction),
      colourEditor_(new ColourGraphEditor(true)),
      colourObserver_(new ColourGraphObserver(true)),
      colourVisualiser_(new ColourGraphVisualiser),
      floatEditor_(new FloatGraphEditor),
      floatObserver_(new FloatGraphObserver),
      vectorEditor_(new VectorGraphEditor(VectorGraphSyncObserver::Vector3Mode, true)),
      vectorObserver_(new VectorGraphSyncObserver(VectorGraphSyncObserver::Vector3Mode, 0)),
      uvEditor_(new UV2GraphEditor),
      uvObserver_(new UV2GraphSyncObserver)
{
    graphCtrl_ = new GraphCtrl(nullptr, false, parent);
    graphCtrl_->setGeometry(0, 0, 100, 100);
    if (parent)
        graphCtrl_->show();
    graphCtrl_->SetFunction(linearFunction_, false);
    SetEditorsComponents(this);
}

GraphComponents::~GraphComponents()
{
    SetEditorsComponents(nullptr);
    // The control goes before the observers and the function because its own destructor runs
    // Reset, which ends a drag and may still call the observer. The pointer is null when the host
    // has already deleted the control.
    if (GraphCtrl* ctrl = graphCtrl_)
    {
        ctrl->SetFunction(nullptr, false);
        ctrl->setParent(nullptr);
        delete ctrl;
    }
    delete linearFunction_;
    delete colourObserver_;
    delete floatObserver_;
    delete vectorObserver_;
    delete uvObserver_;
    delete colourEditor_;
    delete floatEditor_;
    delete vectorEditor_;
    delete uvEditor_;
    delete colourVisualiser_;
}

namespace
{

// Sets the pointer, or clears it when it is still `from`'s.
void Point(GraphComponents*& pointer, GraphComponents* to, GraphComponents* from)
{
    // If A is made and then B, destroying A passes a null `to` with A as `from`; the pointers hold
    // B by then and stay as they are.
    if (to || pointer == from)
        pointer = to;
}

} // namespace

void GraphComponents::SetEditorsComponents(GraphComponents* components)
{
    Point(PropertyKeyFrameEditor<float>::graphComps, components, this);
    Point(PropertyKeyFrameEditor<Colour>::graphComps, components, this);
    Point(PropertyKeyFrameEditor<Vector2>::graphComps, components, this);
    Point(PropertyKeyFrameEditor<Vector3>::graphComps, components, this);
    Point(PropertyKeyFrameEditor<Quaternion>::graphComps, components, this);
    Point(PropertyKeyFrameEditor<Vector4>::graphComps, components, this);
}

GraphCtrl* GraphComponents::GetGraphCtrl() const
{
    return graphCtrl_;
}

void GraphComponents::Clear()
{
    if (!graphCtrl_)
        return;
    graphCtrl_->Reset();
    // Reset drops the function as well as the observer, editor and visualiser, so the linear one
    // has to be set after it. Without a function the control draws no curves.
    graphCtrl_->SetFunction(linearFunction_, false);
}
