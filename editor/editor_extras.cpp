/*
 * Wires the editor's added features into the main frame and keeps them running. The constructor
 * installs the toolbar, status field, command handlers and frame listener; a timer then calls
 * Tick, which runs autosave and refreshes the statistics. Frame times arrive by another path: the
 * frame's tick handler stores the update time, and the three listener calls divide the frame with
 * one stopwatch, in the order start, queued, done. Clipboard commands look at the keyboard focus
 * when they run. Shutdown stores the settings and closes recovery, while the destructor withdraws
 * the tick handler and the listener.
 */
#include "editor/editor_extras.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDockWidget>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

#include "editor/clipboard_fragments.h"
#include "editor/command_ids.h"
#include "editor/flarions_doc.h"
#include "editor/flarions_view.h"
#include "editor/main_frame.h"
#include "graph/graph_components.h"
#include "graph/graph_ctrl.h"
#include "graph/property_graph.h"
#include "keyframes/property_key_frame_base.h"
#include "platform/clock.h"
#include "render/render3d.h"
#include "runtime/facade/flarions_options.h"
#include "runtime/facade/flarx.h"

namespace
{

// How often autosave and the statistics look at the time.
constexpr int kTickMs = 250;
// How long a clipboard command's report stays in the status bar.
constexpr int kStatusMs = 6000;
constexpr uint32_t kOverlayColour = 0xFFFFFFFF;
constexpr int kOverlayMargin = 10;
constexpr int kOverlayLineStep = 12;
// The width counted for each character when a line is right-aligned: 20 characters take 160
// pixels.
constexpr int kOverlayCharWidth = 8;
constexpr const char* kStatisticsSection = "Statistics";
constexpr const char* kOverlayValue = "Overlay";

QString Text(const CString& text)
{
    return QString::fromUtf8(text.c_str());
}

// The system clipboard: our format and the same text as plain text.
class QtClipboard : public ClipboardAccess
{
public:
    void Put(const char* mimeType, const std::string& text) override
    {
        // The clipboard takes ownership of the data in setMimeData, so it is not deleted here.
        auto* data = new QMimeData;
        const QByteArray bytes = QByteArray::fromStdString(text);
        data->setData(mimeType, bytes);
        data->setText(QString::fromUtf8(bytes));
        QApplication::clipboard()->setMimeData(data);
    }
    // Returns false and leaves the text as it was when the clipboard does not hold this format.
    bool Get(const char* mimeType, std::string& text) const override
    {
        const QMimeData* data = QApplication::clipboard()->mimeData();
        if (!data || !data->hasFormat(mimeType))
            return false;
        text = data->data(mimeType).toStdString();
        return true;
    }
    bool GetText(std::string& text) const override
    {
        const QMimeData* data = QApplication::clipboard()->mimeData();
        if (!data || !data->hasText())
            return false;
        text = data->text().toStdString();
        return true;
    }
};

// The menu an action of the frame sits in.
QMenu* MenuOf(QAction* action)
{
    // A null action is accepted, so callers can pass on the result of a lookup directly.
    if (!action)
        return nullptr;
    // An action can sit in toolbars as well as menus; whatever is not a menu is skipped, and the
    // first menu found is taken.
    for (QObject* object : action->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(object))
            return menu;
    return nullptr;
}

} // namespace

// The initialisers depend on the order in which the members are declared: the store comes before
// the recovery that refers to it, and the clipboard before the commands that use it. Keep that
// order when adding members.
EditorExtras::EditorExtras(Flarx& facade, MainFrame& frame, FlarionsDoc& doc, FlarionsView* view,
                           const CString& stateFolder)
    : facade_(facade), frame_(frame), doc_(doc), view_(view), store_(stateFolder),
      recovery_(store_, doc), clock_(facade.GetTaskManager(), facade.GetFlarionManager()),
      clipboard_(std::make_unique<QtClipboard>()),
      clipboardCommands_(std::make_unique<ClipboardCommands>(doc, *clipboard_))
{
    recovery_.SetStatusCallback([this](const CString& text) { ShowStatus(text); });
    // Installed before the profile is loaded below, so that the callback is already in place when
    // the stored interval arrives.
    autosaveOptions_.SetIntervalCallback(
        [this](int minutes) { recovery_.GetSchedule().SetIntervalMinutes(minutes); });
    {
        std::unique_ptr<QSettings> profile = FlarionsOptions::OpenProfile();
        autosaveOptions_.Load(*profile);
    }
    // Listed under the options in the options window.
    facade_.GetOptions().AddChild(&autosaveOptions_);

    CreatePreviewToolBar();
    CreateStatistics();
    RegisterClipboardCommands();
    if (view_)
        view_->Core().SetFrameListener(this);
    // Only kept here; OnFrameDone hands it on with the other two times of the frame.
    frame_.SetTickHandler([this](double seconds) { lastUpdate_ = seconds; });

    timer_ = new QTimer(this);
    connect(timer_, &QTimer::timeout, this, [this] { Tick(); });
    timer_->start(kTickMs);
}

EditorExtras::~EditorExtras()
{
    // The tick handler, the listener and the options child refer to this object, so they are
    // withdrawn while its members still exist. The normal time scale comes back too, or a preview
    // speed chosen here would outlast its speed box.
    frame_.SetTickHandler(nullptr);
    if (view_)
        view_->Core().SetFrameListener(nullptr);
    facade_.GetOptions().RemoveChild(&autosaveOptions_);
    facade_.GetFlarionManager().SetTimeScale(1.0f);
}

void EditorExtras::CreatePreviewToolBar()
{
    toolBar_ = new QToolBar("Preview", &frame_);
    // Qt's saved window layout recognises a toolbar by its object name; under a changed name,
    // stored layouts no longer place it.
    toolBar_->setObjectName(kPreviewToolBarName);
    // Buttons as big as the frame's, and icons of the same set.
    if (const QToolBar* main = frame_.GetMainToolBar())
        toolBar_->setIconSize(main->iconSize());
    step_ = new QAction(QIcon(kStepIconPath), "Step", toolBar_);
    step_->setObjectName("stepAction");
    step_->setToolTip("Step one frame");
    step_->setStatusTip("Advance the paused effects by one frame (1/60 s)");
    // Whether another step is possible is asked again after each one, as stepping may change the
    // answer.
    connect(step_, &QAction::triggered, this, [this] {
        clock_.Step();
        step_->setEnabled(clock_.CanStep());
    });
    speed_ = new QComboBox(toolBar_);
    speed_->setObjectName("previewSpeed");
    for (int i = 0; i < PlaybackClock::kSpeedCount; ++i)
        speed_->addItem(QString::fromUtf8(PlaybackClock::SpeedText(i)));
    // Shows the clock's own speed at the start. The box reports through activated, which Qt sends
    // only for a user's choice, so setting the index in code does not call the clock.
    speed_->setCurrentIndex(clock_.GetSpeedIndex());
    speed_->setToolTip("Preview speed");
    speed_->setStatusTip("How fast the effects run, against the clock");
    connect(speed_, &QComboBox::activated, this, [this](int index) { clock_.SetSpeedIndex(index); });

    // These are the frame's own actions, not copies, so their enabled state and handlers are the
    // same here as in the menus and the main toolbar.
    QAction* play = frame_.GetAction(Command::Play);
    toolBar_->addAction(play);
    toolBar_->addAction(frame_.GetAction(Command::Pause));
    toolBar_->addAction(step_);
    toolBar_->addAction(frame_.GetAction(Command::ResetEffects));
    toolBar_->addSeparator();
    toolBar_->addWidget(speed_);
    frame_.addToolBar(Qt::TopToolBarArea, toolBar_);

    // Step only while paused, that is while Play is offered.
    step_->setEnabled(clock_.CanStep());
    // Qt sends changed when the action is enabled or disabled, so the Step button is brought up to
    // date whenever Play switches.
    if (play)
        connect(play, &QAction::changed, this, [this] { step_->setEnabled(clock_.CanStep()); });

    QAction* toggle = toolBar_->toggleViewAction();
    toggle->setText("&Preview");
    toggle->setStatusTip("Show/hide the preview toolbar");
    // The toggle joins the menu that already holds the selection toolbar's command; without such a
    // menu it is left out.
    if (QMenu* toolbars = MenuOf(frame_.GetAction(Command::SelectionToolbar)))
        toolbars->addAction(toggle);
}

void EditorExtras::CreateStatistics()
{
    field_ = new QLabel(&frame_);
    field_->setObjectName("statisticsField");
    field_->setToolTip("Live particles, frames per second and the time per frame, each second");
    frame_.statusBar()->addPermanentWidget(field_);

    overlay_ = new QAction(kOverlayText, this);
    overlay_->setObjectName("statisticsOverlay");
    overlay_->setCheckable(true);
    overlay_->setStatusTip("Show/hide the live statistics over the 3D view");
    {
        std::unique_ptr<QSettings> profile = FlarionsOptions::OpenProfile();
        profile->beginGroup(kStatisticsSection);
        overlay_->setChecked(profile->value(kOverlayValue, false).toBool());
        profile->endGroup();
    }
    // In the View menu, beside Wireframe, before the options.
    QAction* options = frame_.GetAction(Command::Options);
    if (QMenu* viewMenu = MenuOf(options))
    {
        // The item goes before the separator that precedes the options, if there is one. With the
        // separator at 4 and the options at 5, it is inserted at 4 and they move to 5 and 6; with
        // no separator it goes directly before the options.
        const QList<QAction*> actions = viewMenu->actions();
        const qsizetype at = actions.indexOf(options);
        QAction* before = at > 0 && actions[at - 1]->isSeparator() ? actions[at - 1] : options;
        viewMenu->insertAction(before, overlay_);
    }
}

void EditorExtras::RegisterClipboardCommands()
{
    // The handlers capture the commands object itself by reference, not this local name, so they
    // stay valid after the method returns, as long as clipboardCommands_ keeps the same object.
    ClipboardCommands& commands = *clipboardCommands_;
    frame_.SetHandler(Command::EditCut,
                      {[this, &commands] {
                           // Cut is for effects only: with the focus in the graph bar the test
                           // stops early, and nothing is cut or reported.
                           if (!IsGraphFocused() && !commands.CutEffect())
                               ShowStatus(commands.GetStatus());
                       },
                       [this, &commands] { return !IsGraphFocused() && commands.CanCopyEffect(); },
                       nullptr});
    frame_.SetHandler(Command::EditCopy,
                      {[this, &commands] {
                           RunClipboardCommand([&](PLib::Property& track) { return commands.CopyTrack(track); },
                                               [&] { return commands.CopyEffect(); });
                       },
                       [this, &commands] {
                           // The shown track may be null here; the pointer is passed on for
                           // CanCopyTrack to judge.
                           return IsGraphFocused() ? ClipboardCommands::CanCopyTrack(GetShownTrack())
                                                   : commands.CanCopyEffect();
                       },
                       nullptr});
    frame_.SetHandler(Command::EditPaste,
                      {[this, &commands] {
                           RunClipboardCommand([&](PLib::Property& track) { return commands.PasteTrack(track); },
                                               [&] { return commands.PasteEffects(); });
                       },
                       [this, &commands] {
                           const QMimeData* data = QApplication::clipboard()->mimeData();
                           // Only the formats are looked at, not the content. Any plain text
                           // therefore offers Paste outside the graph, and a paste that fails
                           // shows its status.
                           const bool filled = data && (data->hasText() ||
                                                        data->hasFormat(ClipboardFragments::kEffectsMimeType) ||
                                                        data->hasFormat(ClipboardFragments::kTrackMimeType));
                           return filled && (!IsGraphFocused() || commands.CanPasteTrack(GetShownTrack()));
                       },
                       nullptr});
}

void EditorExtras::RunClipboardCommand(const std::function<bool(PLib::Property&)>& onTrack,
                                       const std::function<bool()>& onEffects)
{
    bool done = false;
    if (IsGraphFocused())
    {
        // With the focus in the graph bar but no track shown, the command is not run and counts as
        // not done.
        PLib::Property* track = GetShownTrack();
        done = track && onTrack(*track);
    }
    else
        done = onEffects();
    if (!done)
        ShowStatus(clipboardCommands_->GetStatus());
}

PLib::Property* EditorExtras::GetShownTrack() const
{
    // Each link may be missing, and the control's observer may be something other than a property
    // graph; the result is null in all these cases.
    GraphComponents* components = facade_.GetGraphComponents();
    GraphCtrl* control = components ? components->GetGraphCtrl() : nullptr;
    auto* graph = control ? dynamic_cast<PropertyGraph*>(control->GetObserver()) : nullptr;
    return graph ? graph->GetProperty() : nullptr;
}

bool EditorExtras::IsGraphFocused() const
{
    const QWidget* focus = QApplication::focusWidget();
    const QWidget* bar = frame_.GetGraphBar();
    // Qt does not count a widget as its own ancestor, so the bar itself is compared separately.
    return focus && bar && (focus == bar || bar->isAncestorOf(focus));
}

void EditorExtras::ShowStatus(const CString& text)
{
    // An empty text leaves the message now in the status bar alone.
    if (!text.IsEmpty())
        frame_.statusBar()->showMessage(Text(text), kStatusMs);
}

void EditorExtras::OfferRecovery()
{
    recovery_.OfferLeftovers(Platform::TimeGetTime());
    // A restored document can change which commands are available.
    frame_.UpdateCommands();
}

void EditorExtras::Shutdown()
{
    // A second call does nothing, so the settings are written and the session closed once.
    if (shutDown_)
        return;
    shutDown_ = true;
    // Stopped before recovery is closed, so that no later timer tick starts an autosave for a
    // session that has ended.
    timer_->stop();
    std::unique_ptr<QSettings> profile = FlarionsOptions::OpenProfile();
    autosaveOptions_.Save(*profile);
    profile->beginGroup(kStatisticsSection);
    profile->setValue(kOverlayValue, overlay_->isChecked());
    profile->endGroup();
    recovery_.Close();
}

void EditorExtras::Tick()
{
    recovery_.Tick(Platform::TimeGetTime());
    Publish();
}

void EditorExtras::Publish()
{
    // Particles are counted on every tick, but the field's text changes only when the statistics
    // report a new snapshot.
    const ParticleTally tally = CountParticles(doc_.GetSystem(), &facade_.GetPCSelection());
    if (statistics_.Publish(Stopwatch::Now(), tally))
        field_->setText(Text(LiveStatistics::StatusText(statistics_.Get())));
}

std::vector<CString> EditorExtras::GetOverlayLines() const
{
    if (!overlay_->isChecked())
        return {};
    return LiveStatistics::OverlayLines(statistics_.Get());
}

void EditorExtras::OnFrameStart()
{
    // The lap's value is dropped: it covers the time since the previous frame's last lap and only
    // sets the starting point for this one.
    frameWatch_.Lap();
}

void EditorExtras::OnSceneQueued(Flarion::Render3D& render)
{
    const std::vector<CString> lines = GetOverlayLines();
    // In a view 800 pixels wide, a line of 20 characters starts at 800 - 10 - 160 = 630. In one
    // 100 wide the sum is -70, and the margin of 10 is used instead, so the line's beginning stays
    // visible. Successive lines are at y 10, 22, 34.
    const int width = view_ ? view_->PixelWidth() : 0;
    int y = kOverlayMargin;
    for (const CString& line : lines)
    {
        // Right-aligned in the view's top right corner.
        const int x = std::max(kOverlayMargin,
                               width - kOverlayMargin - kOverlayCharWidth * line.GetLength());
        render.PlotScreenText(x, y, Colour(kOverlayColour), line.c_str());
        y += kOverlayLineStep;
    }
    // Measured after the overlay is plotted, so the build time includes the overlay's own cost.
    build_ = frameWatch_.Lap();
}

void EditorExtras::OnFrameDone()
{
    // The last lap runs from the end of OnSceneQueued to here and completes the frame's three
    // times.
    statistics_.AddFrame(lastUpdate_, build_, frameWatch_.Lap());
}
