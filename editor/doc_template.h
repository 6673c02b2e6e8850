#pragma once

// The document type of the editor: the seven fields of its template string
// ("Flarions\nFlarion System\nFlarion\n..."), which name the program's
// windows, new documents and the file dialogs' filter.
namespace DocTemplate
{

inline constexpr const char* kWindowTitle = "Flarions";
inline constexpr const char* kDocumentName = "Flarion System";
inline constexpr const char* kNewFileName = "Flarion";
inline constexpr const char* kFilterName = "Flarion File (*.flarion)";
inline constexpr const char* kExtension = ".flarion";
inline constexpr const char* kRegistryTypeId = "Flarions.Document";
inline constexpr const char* kRegistryTypeName = "Flarion Document";

// The open and save dialogs' filter: the document type, then every file.
inline constexpr const char* kFileFilter =
    "Flarion File (*.flarion)|*.flarion|All Files (*.*)|*.*||";
// The merge dialog's own filter and default extension.
inline constexpr const char* kMergeFilter = "Flarions (*.flarion)|*.flarion||";
inline constexpr const char* kMergeExtension = "flarion";

} // namespace DocTemplate
