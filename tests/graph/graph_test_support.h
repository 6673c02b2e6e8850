#pragma once

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "attrview/attrview_item.h"
#include "graph/graph_ctrl.h"
#include "graph/graph_ctrl_observer.h"
#include "platform/cstring.h"

// Pieces the graph tests share.
namespace GraphTest
{

// Writes every observer call as one line: "move r 2 (0.50, 0.25)".
class RecordingObserver : public GraphCtrlObserver
{
public:
    void OnPointMoveBegin(GraphCtrl&, const CString& name, Vector2& p, int i) override
    {
        Record("begin", name, p, i);
    }
    void OnPointMove(GraphCtrl&, const CString& name, Vector2& p, int i) override
    {
        Record("move", name, p, i);
        if (onMove)
            onMove(p);
    }
    void OnPointMoveDone(GraphCtrl&, const CString& name, Vector2& p, int i) override
    {
        Record("done", name, p, i);
    }
    void OnPointAdd(GraphCtrl&, const CString& name, Vector2& p, int i) override
    {
        Record("add", name, p, i);
    }
    void OnPointRemove(GraphCtrl&, const CString& name, const Vector2& p, int i) override
    {
        Record("remove", name, p, i);
    }
    void OnSetXScale(GraphCtrl&, float s) override
    {
        calls.push_back(CString::Formatted("xscale %.2f", static_cast<double>(s)).str());
    }
    void OnSetYScale(GraphCtrl&, float a, float b) override
    {
        calls.push_back(
            CString::Formatted("yscale %.2f %.2f", static_cast<double>(a), static_cast<double>(b))
                .str());
    }
    void OnSetAutoScale(GraphCtrl&, bool on) override
    {
        calls.push_back(on ? "auto on" : "auto off");
    }

    // The calls' kinds and graphs only: "begin r 2".
    std::vector<std::string> Kinds() const
    {
        std::vector<std::string> out;
        for (const std::string& c : calls)
            out.push_back(c.substr(0, c.find(" (")));
        return out;
    }

    std::vector<std::string> calls;
    // Lets a test change the proposed position of a move.
    std::function<void(Vector2&)> onMove;

private:
    void Record(const char* what, const CString& name, const Vector2& p, int i)
    {
        calls.push_back(CString::Formatted("%s %s %d (%.2f, %.2f)", what, name.c_str(), i,
                                           static_cast<double>(p.x), static_cast<double>(p.y))
                            .str());
    }
};

// Where a point of graph units is drawn.
inline QPoint PixelOf(const GraphCtrl& ctrl, float x, float y)
{
    int px = 0;
    int py = 0;
    ctrl.Point2Pixel(x, y, px, py);
    return {px, py};
}

// A key-frame editor for the owners' property of that name (in the group
// "Tracks"), clicked as its row would be: it shows the track.
template <typename Editor>
std::unique_ptr<Editor> ShowTrack(PLib::PropertyOwnerList& owners, const char* name)
{
    auto editor = std::make_unique<Editor>();
    editor->SetProperty(name, "Tracks");
    editor->Init(nullptr, &owners);
    editor->EditMode();
    return editor;
}

// Runs `action` on the modal dialog (or popup menu) that opens next, once
// the event loop reaches it.
inline void WhenModalOpens(std::function<void(QWidget*)> action)
{
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout,
                     [poll, action]
                     {
                         QWidget* w = QApplication::activeModalWidget();
                         if (!w)
                             w = QApplication::activePopupWidget();
                         if (!w || !w->isVisible())
                             return;
                         poll->stop();
                         poll->deleteLater();
                         action(w);
                     });
    poll->start();
}

} // namespace GraphTest
