#pragma once

#include "editor/document_prompts.h"

class QWidget;

// The document's questions as the program's dialogs: file dialogs, the "Add
// New Flarion" dialog, the error list, the wait cursor.
class QtDocumentPrompts : public DocumentPrompts
{
public:
    // The dialogs' parent (the main window); not owned, may be null.
    explicit QtDocumentPrompts(QWidget* parent = nullptr) : parent_(parent) {}

    void SetParent(QWidget* parent) { parent_ = parent; }

    bool ChooseFileToOpen(const CString& filter, const CString& defaultExtension,
                          CString& path) override;
    bool ChooseFileToSave(const CString& filter, const CString& defaultExtension,
                          const CString& fileName, CString& path) override;
    bool ChooseNewFlarion(Flarion::FlarionFactory& factory, const Flarion::PluginHeader*& plugin,
                          CString& fxType) override;
    void ShowExportErrors(const Flarion::ExportErrors& errors) override;
    void SetBusy(bool busy) override;

private:
    QWidget* parent_;
};
