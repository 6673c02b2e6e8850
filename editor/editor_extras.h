#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

#include "editor/autosave_options.h"
#include "editor/clipboard_commands.h"
#include "editor/document_recovery.h"
#include "editor/flarions_view_core.h"
#include "editor/live_statistics.h"
#include "editor/playback_clock.h"
#include "editor/recovery_store.h"

class Flarx;
class FlarionsDoc;
class FlarionsView;
class MainFrame;
class QAction;
class QComboBox;
class QLabel;
class QTimer;
class QToolBar;

namespace PLib
{
class Property;
}

// What the editor offers beyond its classic commands, put into the main
// frame: autosave and recovery, Cut, Copy and Paste (of effects, and of
// key-framed tracks where the graph bar has the focus), the preview toolbar
// (Play, Pause, Step, Restart and the speed), and the live statistics in the
// status bar and, when chosen in the View menu, over the 3D view.
//
// Made once the frame, its view and the document exist, before the window
// layout is restored (the preview toolbar is part of it); Shutdown at a
// clean exit, before the document goes.
class EditorExtras : public QObject, private FrameListener
{
public:
    static constexpr const char* kPreviewToolBarName = "PreviewToolBar";
    static constexpr const char* kStepIconPath = ":/icons/step.svg";
    static constexpr const char* kOverlayText = "Statistics &Overlay";

    // None is owned. `view` may be null (no overlay, no frame times).
    EditorExtras(Flarx& facade, MainFrame& frame, FlarionsDoc& doc, FlarionsView* view,
                 const CString& stateFolder = RecoveryStore::DefaultFolder());
    ~EditorExtras() override;
    EditorExtras(const EditorExtras&) = delete;
    EditorExtras& operator=(const EditorExtras&) = delete;

    // Offers the recovery files left by sessions that did not end properly.
    void OfferRecovery();
    // The clean exit: the autosave setting goes to the profile and this
    // session's recovery file is removed.
    void Shutdown();

    // The regular work: autosave and the statistics' second.
    void Tick();

    // The property whose track the graph shows, or null.
    PLib::Property* GetShownTrack() const;
    // Whether the clipboard commands work on the graph's track: the graph
    // bar has the keyboard focus.
    bool IsGraphFocused() const;

    DocumentRecovery& GetRecovery() { return recovery_; }
    RecoveryStore& GetRecoveryStore() { return store_; }
    AutosaveOptions& GetAutosaveOptions() { return autosaveOptions_; }
    PlaybackClock& GetClock() { return clock_; }
    ClipboardCommands& GetClipboardCommands() { return *clipboardCommands_; }
    LiveStatistics& GetStatistics() { return statistics_; }
    QToolBar* GetPreviewToolBar() const { return toolBar_; }
    QAction* GetStepAction() const { return step_; }
    QComboBox* GetSpeedBox() const { return speed_; }
    QLabel* GetStatisticsField() const { return field_; }
    QAction* GetOverlayAction() const { return overlay_; }
    // The overlay's lines of the current snapshot (empty while it is off).
    std::vector<CString> GetOverlayLines() const;

private:
    void CreatePreviewToolBar();
    void CreateStatistics();
    void RegisterClipboardCommands();
    // Copy and paste work on the graph's track while the graph bar has the
    // focus, on the 3D selection otherwise; a refusal shows its reason.
    void RunClipboardCommand(const std::function<bool(PLib::Property&)>& onTrack,
                             const std::function<bool()>& onEffects);
    void ShowStatus(const CString& text);
    void Publish();

    void OnFrameStart() override;
    void OnSceneQueued(Flarion::Render3D& render) override;
    void OnFrameDone() override;

    Flarx& facade_;
    MainFrame& frame_;
    FlarionsDoc& doc_;
    FlarionsView* view_;
    RecoveryStore store_;
    DocumentRecovery recovery_;
    AutosaveOptions autosaveOptions_;
    PlaybackClock clock_;
    std::unique_ptr<ClipboardAccess> clipboard_;
    std::unique_ptr<ClipboardCommands> clipboardCommands_;
    LiveStatistics statistics_;
    // The last tick of the task loop: the effects' update.
    double lastUpdate_ = 0.0;
    Stopwatch frameWatch_;
    double build_ = 0.0;
    QToolBar* toolBar_ = nullptr;
    QAction* step_ = nullptr;
    QComboBox* speed_ = nullptr;
    QLabel* field_ = nullptr;
    QAction* overlay_ = nullptr;
    QTimer* timer_ = nullptr;
    bool shutDown_ = false;
};
