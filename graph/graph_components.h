#pragma once

#include <QPointer>

#include "platform/export.h"

class ColourGraphEditor;
class ColourGraphObserver;
class ColourGraphVisualiser;
class FloatGraphEditor;
class FloatGraphObserver;
class GraphCtrl;
class LinearGraphFunction;
class QWidget;
class UV2GraphEditor;
class UV2GraphSyncObserver;
class VectorGraphEditor;
class VectorGraphSyncObserver;

// The one graph control of the program with one of every observer, point
// editor and visualiser the key-frame editors bind it with. The facade makes
// it once, when the main frame's graph bar exists, and the key-frame editors
// reach it through their static graphComps pointer, which it sets for its
// lifetime.
class FLARX_API GraphComponents
{
public:
    // Makes everything, the control last, as a visible 100 × 100 child of
    // `parent` at its origin (a hidden window without a parent); the host
    // sizes it.
    explicit GraphComponents(QWidget* parent);
    // Clears the editors' pointers, deletes the control (unless its host
    // deleted it already), then the rest.
    ~GraphComponents();
    GraphComponents(const GraphComponents&) = delete;
    GraphComponents& operator=(const GraphComponents&) = delete;

    // Empties the control and gives it back the linear function, so that it
    // refers to no track that may go away.
    void Clear();

    // Null once the host deleted it.
    GraphCtrl* GetGraphCtrl() const;
    LinearGraphFunction* GetLinearFunction() const { return linearFunction_; }
    ColourGraphEditor* GetColourEditor() const { return colourEditor_; }
    ColourGraphObserver* GetColourObserver() const { return colourObserver_; }
    ColourGraphVisualiser* GetColourVisualiser() const { return colourVisualiser_; }
    FloatGraphEditor* GetFloatEditor() const { return floatEditor_; }
    FloatGraphObserver* GetFloatObserver() const { return floatObserver_; }
    VectorGraphEditor* GetVectorEditor() const { return vectorEditor_; }
    VectorGraphSyncObserver* GetVectorObserver() const { return vectorObserver_; }
    UV2GraphEditor* GetUVEditor() const { return uvEditor_; }
    UV2GraphSyncObserver* GetUVObserver() const { return uvObserver_; }

private:
    void SetEditorsComponents(GraphComponents* components);

    QPointer<GraphCtrl> graphCtrl_;
    LinearGraphFunction* linearFunction_;
    ColourGraphEditor* colourEditor_;
    ColourGraphObserver* colourObserver_;
    ColourGraphVisualiser* colourVisualiser_;
    FloatGraphEditor* floatEditor_;
    FloatGraphObserver* floatObserver_;
    VectorGraphEditor* vectorEditor_;
    VectorGraphSyncObserver* vectorObserver_;
    UV2GraphEditor* uvEditor_;
    UV2GraphSyncObserver* uvObserver_;
};
