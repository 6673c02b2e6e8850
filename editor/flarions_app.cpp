/*
 * Builds the editor's parts in the order they depend on each other and ties them together with
 * callbacks. InitInstance publishes the facade, makes the frame, view and document, then registers
 * commands whose lambdas refer directly to the document and the view's core. From then on control
 * runs from the frame's handlers into the document, and the document's change callback returns
 * here to update the window title and the recent files. ExitInstance undoes this and relies on its
 * order: the document still needs the frame and the facade while it closes, and the frame's
 * handlers need the document.
 */
#include "editor/flarions_app.h"

#include <QApplication>
#include <QSettings>
#include <QWidget>
#include <cstdio>

#include "editor/about_dlg.h"
#include "editor/command_ids.h"
#include "editor/editor_extras.h"
#include "editor/flarions_doc.h"
#include "editor/flarions_view.h"
#include "editor/frame_resources.h"
#include "editor/main_frame.h"
#include "editor/qt_document_prompts.h"
#include "editor/qt_message_box.h"
#include "platform/format.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "runtime/facade/flarx.h"
#include "runtime/qt/load_error_list_view.h"

FlarionsApp::FlarionsApp() : recentFiles_(Command::kRecentFileCount) {}

FlarionsApp::~FlarionsApp()
{
    // Does nothing when the shut-down already ran or InitInstance was never called, since running_
    // is then false.
    ExitInstance();
}

void FlarionsApp::SetProfileNames()
{
    // The registry key and the application name: the profile is the INI
    // file "<key>/Flarions.ini" in the user's configuration folder.
    QCoreApplication::setOrganizationName(FlarionsOptions::kProfileName);
    QCoreApplication::setApplicationName(FrameResources::kAppName);
}

bool FlarionsApp::InitInstance(const Settings& settings)
{
    SetProfileNames();
    std::unique_ptr<QSettings> profile = FlarionsOptions::OpenProfile();
    recentFiles_.ReadList(*profile);

    // The document reaches the facade through the global flarxAPI and is not handed a pointer, so
    // the global must be set before the document is made.
    facade_ = new Flarx;
    flarxAPI = facade_;
    facade_->GetOptions().LoadOptions(*profile);
    // Set before the first step that can fail, so a frame that cannot be created is still cleaned
    // up by ExitInstance. From here on facade_ is not null, which ExitInstance takes for granted.
    running_ = true;

    CString plugins = settings.pluginFolder;
    if (plugins.IsEmpty())
    {
        plugins = Platform::ProgramDirectory();
        Platform::PathAppend(plugins, "Plugins");
    }
    frame_ = new MainFrame(facade_, plugins);
    messages_ = std::make_unique<QtMessageBox>(frame_);
    Platform::SetMessageSink(messages_.get());
    prompts_ = std::make_unique<QtDocumentPrompts>(frame_);
    loadMessages_ = std::make_unique<CLoadErrorListView>(frame_);
    facade_->SetLoadMessageView(loadMessages_.get());

    view_ = new FlarionsView;
    // After a failure here doc_ and extras_ are still null, which is why ExitInstance and
    // OpenDocumentFile test for them.
    if (!frame_->Create(view_))
        return false;
    frame_->SetActivateHandler([this] { view_->ResizeToClient(); });
    if (settings.exitAfterFirstFrame)
    {
        // The single-shot connection ends after its first signal, so later frames print nothing.
        // The flush makes the line reach a reader on a pipe before the program ends.
        QObject::connect(view_, &QOpenGLWidget::frameSwapped, view_, [] {
            std::fputs("first frame\n", stdout);
            std::fflush(stdout);
            QCoreApplication::quit();
        }, Qt::SingleShotConnection);
    }
    doc_ = std::make_unique<FlarionsDoc>(prompts_.get());
    // Set before OnNewDocument, whose SetPathName call notifies and so gives the window its first
    // title.
    doc_->SetChangeCallback([this] { OnDocumentChanged(); });
    RegisterCommands();
    doc_->OnNewDocument();
    extras_ = std::make_unique<EditorExtras>(*facade_, *frame_, *doc_, view_);

    frame_->LoadWindowState();
    frame_->setAcceptDrops(true);
    frame_->SetDropHandler([this](const CString& path) { OpenDocumentFile(path); });
    frame_->SetCloseHandler([this] { return CanClose(); });
    frame_->show();
    extras_->OfferRecovery();

    // A document that cannot be opened leaves the new one: the loader has
    // said why.
    if (!settings.documentPath.IsEmpty())
        OpenDocumentFile(settings.documentPath);
    frame_->UpdateCommands();
    return true;
}

void FlarionsApp::RegisterCommands()
{
    // The handlers keep a reference to the document itself, not to doc_. They stay valid until the
    // document is destroyed, so ExitInstance deletes the frame that holds them first, and doc_
    // must not be replaced while they are registered.
    FlarionsDoc& doc = *doc_;
    auto always = [this](int id, std::function<void()> run) {
        frame_->SetHandler(id, {std::move(run), nullptr, nullptr});
    };
    auto when = [this](int id, std::function<void()> run, std::function<bool()> enabled) {
        frame_->SetHandler(id, {std::move(run), std::move(enabled), nullptr});
    };
    always(Command::FileNew, [&doc] { doc.OnFileNew(); });
    always(Command::FileOpen, [&doc] { doc.OnFileOpen(); });
    always(Command::FileMerge, [&doc] { doc.OnFileMerge(); });
    always(Command::FileSave, [&doc] { doc.OnFileSave(); });
    always(Command::FileSaveAs, [&doc] { doc.OnFileSaveAs(); });
    when(Command::FileExport, [&doc] { doc.OnFileExport(); }, [&doc] { return doc.CanExport(); });
    when(Command::EditUndo, [&doc] { doc.OnUndo(); }, [&doc] { return doc.CanUndo(); });
    when(Command::EditRedo, [&doc] { doc.OnRedo(); }, [&doc] { return doc.CanRedo(); });
    when(Command::AddFlarion, [&doc] { doc.OnAddFlarion(); }, [&doc] { return doc.CanAddFlarion(); });
    when(Command::DeleteFlarion, [&doc] { doc.OnDeleteFlarion(); },
         [&doc] { return doc.CanDeleteFlarion(); });
    always(Command::ResetEffects, [&doc] { doc.OnReset(); });
    // The position in this array is the movement mode passed to SetMovement, so the order must
    // match the modes: 0 figure eight, 1 line, 2 circle.
    const int movements[] = {Command::MoveFigureEight, Command::MoveLine, Command::MoveCircle};
    for (int mode = 0; mode < 3; ++mode)
    {
        // Choosing the running pattern again stops it. With the line (1) running, the line command
        // passes -1 and the circle command passes 2. `mode` is captured by value because the loop
        // variable is gone when the handler runs.
        frame_->SetHandler(movements[mode],
                           {[&doc, mode] { doc.SetMovement(doc.GetMovement() == mode ? -1 : mode); },
                            nullptr, [&doc, mode] { return doc.IsMovementChecked(mode); }});
    }
    always(Command::AppAbout, [this] { OnAppAbout(); });
    frame_->SetRecentFiles(&recentFiles_, [this](int index) { OpenRecentFile(index); });
    RegisterViewCommands();
}

void FlarionsApp::RegisterViewCommands()
{
    // The view's core is captured by reference as well; it has to live as long as the frame can
    // run these handlers.
    FlarionsViewCore& view = view_->Core();
    auto set = [this](int id, std::function<void()> run, std::function<bool()> enabled,
                      std::function<bool()> checked) {
        frame_->SetHandler(id, {std::move(run), std::move(enabled), std::move(checked)});
    };
    set(Command::Wireframe, [&view] { view.OnWireframe(); }, nullptr,
        [&view] { return view.IsWireframeChecked(); });
    set(Command::CameraMarker, [&view] { view.OnCameraMarker(); }, nullptr,
        [&view] { return view.IsCameraMarkerChecked(); });
    set(Command::ResetCamera, [&view] { view.OnResetCamera(); }, nullptr, nullptr);
    set(Command::Play, [&view] { view.OnPlay(); }, [&view] { return view.CanPlay(); }, nullptr);
    set(Command::Pause, [&view] { view.OnPause(); }, [&view] { return view.CanPause(); }, nullptr);
    set(Command::ToggleSelectionMode, [&view] { view.OnToggleSelectionMode(); }, nullptr,
        [&view] { return view.IsSelectionModeChecked(); });
    set(Command::SelectSingle, [&view] { view.OnSelect(); }, nullptr,
        [&view] { return view.IsSelectChecked(); });
    set(Command::ClearSelection, [&view] { view.OnClearSelection(); },
        [&view] { return view.CanClearSelection(); }, nullptr);
}

void FlarionsApp::OnDocumentChanged()
{
    frame_->setWindowTitle(QString::fromUtf8(doc_->GetWindowTitle().c_str()));
    const CString& path = doc_->GetPathName();
    // The callback also comes for a changed modified flag, so the path is compared to touch the
    // recent files only when the document moves to another file. A new document empties lastPath_,
    // so opening the same file after it is added again.
    if (path != lastPath_)
    {
        lastPath_ = path;
        if (!path.IsEmpty())
        {
            recentFiles_.Add(path);
            frame_->UpdateRecentFiles();
        }
    }
}

bool FlarionsApp::OpenDocumentFile(const CString& path)
{
    if (!doc_)
        return false;
    return doc_->OpenDocumentFile(path);
}

void FlarionsApp::OpenRecentFile(int index)
{
    if (index < 0 || index >= recentFiles_.GetCount())
        return;
    // A copy, because the list changes while the path is still needed: Remove drops the entry
    // before the message names it, and a successful open leads to Add through OnDocumentChanged.
    const CString path = recentFiles_[index];
    if (!Platform::PathFileExists(path))
    {
        recentFiles_.Remove(index);
        frame_->UpdateRecentFiles();
        Platform::ShowMessage(
            Platform::Format("The file '%s' no longer exists; it has been taken off the list of "
                             "recent files.",
                             path.c_str()),
            FrameResources::kAppName, Platform::MsgOk | Platform::MsgIconWarning);
        return;
    }
    OpenDocumentFile(path);
}

void FlarionsApp::OnAppAbout()
{
    CAboutDlg about(facade_ ? &facade_->GetFlarionFactory() : nullptr, frame_);
    about.DoModal();
}

bool FlarionsApp::CanClose()
{
    if (!doc_)
        return true;
    // Nothing has been torn down yet, so a cancel leaves the document fully usable.
    if (!doc_->SaveModified())
        return false;
    // The scene goes while the plug-ins that made its effects are loaded.
    doc_->OnCloseDocument();
    // Tells ExitInstance that the document is already closed, so it is not closed a second time.
    documentClosed_ = true;
    return true;
}

void FlarionsApp::ExitInstance()
{
    if (!running_)
        return;
    // Cleared first, so a second call, such as the destructor's after an explicit one, returns at
    // once.
    running_ = false;
    // Closing resets the document's path, which calls OnDocumentChanged and sets the window title;
    // the frame must therefore still exist.
    if (doc_ && !documentClosed_)
        doc_->OnCloseDocument();
    // A clean exit: nothing is left to recover.
    if (extras_)
        extras_->Shutdown();
    // It was built on references to the facade, the frame and the document, so it goes before all
    // three.
    extras_.reset();
    if (frame_)
        frame_->DestroyFrame();
    delete frame_; // the view with it
    frame_ = nullptr;
    view_ = nullptr;
    // The destructor clears the undo history through flarxAPI, so the facade must outlive the
    // document. It also drops the change callback before anything else, because OnDocumentChanged
    // would use frame_ and doc_, which are both null by then.
    doc_.reset();
    // The facade and the platform layer hold plain pointers to these objects, so both are detached
    // before the objects are deleted.
    facade_->SetLoadMessageView(nullptr);
    Platform::SetMessageSink(nullptr);
    loadMessages_.reset();
    prompts_.reset();
    messages_.reset();

    std::unique_ptr<QSettings> profile = FlarionsOptions::OpenProfile();
    facade_->GetOptions().SaveOptions(*profile);
    recentFiles_.WriteList(*profile);
    // Destroying the QSettings object writes any pending changes to the file.
    profile.reset();
    delete facade_;
    flarxAPI = nullptr;
    facade_ = nullptr;
}
