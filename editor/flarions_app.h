#pragma once

#include <memory>

#include "editor/recent_file_list.h"
#include "platform/cstring.h"

class CLoadErrorListView;
class EditorExtras;
class Flarx;
class FlarionsDoc;
class FlarionsView;
class MainFrame;
class QtDocumentPrompts;
class QtMessageBox;
class QWidget;

// The editor application: starts the program in its order and takes it
// down in the reverse one.
//
// Start-up: the profile's names and the recent files; the facade, published
// as flarxAPI, with the options from the profile; the main frame (which
// loads the plug-ins beside the program), its 3D view and the document; the
// saved window layout; the window shown; then the document named on the
// command line, if any. Shut-down: the document is closed (its effects go
// while their plug-ins are still loaded), the frame saves its layout and
// takes the graph components and the 3D side down, the view goes with the
// frame, the options are saved and the facade deleted.
//
// A QApplication must exist for the whole life of the object.
class FlarionsApp
{
public:
    struct Settings
    {
        // A document to open after start-up; empty for a new one.
        CString documentPath;
        // Where the plug-ins are; empty for "Plugins" beside the program.
        CString pluginFolder;
        // Once the view has shown its first frame: "first frame" on the
        // standard output, and the program ends.
        bool exitAfterFirstFrame = false;
    };

    FlarionsApp();
    // Runs ExitInstance when InitInstance did not fail.
    ~FlarionsApp();
    FlarionsApp(const FlarionsApp&) = delete;
    FlarionsApp& operator=(const FlarionsApp&) = delete;

    // False when the main frame cannot be made: the program ends. A
    // document that does not exist or cannot be read leaves the new empty
    // scene, after the loader's messages.
    bool InitInstance(const Settings& settings);
    // The shut-down; once.
    void ExitInstance();

    // Asks to save unsaved changes; false (the window stays) when the user
    // cancels or the save fails. Then closes the document.
    bool CanClose();
    // Opens a document as the File menu, the recent-file list or a drop
    // does; false when it was not opened.
    bool OpenDocumentFile(const CString& path);
    // Entry `index` of the recent-file list; a file that no longer exists
    // is taken off the list with a message instead.
    void OpenRecentFile(int index);
    void OnAppAbout();

    Flarx* GetFacade() const { return facade_; }
    MainFrame* GetMainFrame() const { return frame_; }
    FlarionsDoc* GetDocument() const { return doc_.get(); }
    FlarionsView* GetView() const { return view_; }
    // Autosave and recovery, the clipboard, the preview toolbar and the
    // live statistics.
    EditorExtras* GetExtras() const { return extras_.get(); }
    RecentFileList& GetRecentFiles() { return recentFiles_; }

    // The names the profile is kept under.
    static void SetProfileNames();

private:
    void RegisterCommands();
    void RegisterViewCommands();
    void OnDocumentChanged();

    Flarx* facade_ = nullptr;
    MainFrame* frame_ = nullptr;
    FlarionsView* view_ = nullptr; // the frame's
    std::unique_ptr<FlarionsDoc> doc_;
    std::unique_ptr<EditorExtras> extras_;
    std::unique_ptr<QtMessageBox> messages_;
    std::unique_ptr<QtDocumentPrompts> prompts_;
    std::unique_ptr<CLoadErrorListView> loadMessages_;
    RecentFileList recentFiles_;
    CString lastPath_;
    bool running_ = false;
    bool documentClosed_ = false;
};
