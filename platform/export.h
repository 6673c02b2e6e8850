#pragma once

// Symbols are hidden by default; these mark what a library shares with the
// program and with plug-ins. On ELF exporting and importing look the same.
#define FLARIONS_EXPORT __attribute__((visibility("default")))

#define PLATFORM_API FLARIONS_EXPORT
#define FOUNDATION_API FLARIONS_EXPORT
#define FLARX_API FLARIONS_EXPORT
#define ATTRVIEW_API FLARIONS_EXPORT
// The block text reader and writer, built into Flarx and into the plug-in.
#define BLOCKTEXT_API FLARIONS_EXPORT
