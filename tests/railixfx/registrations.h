#pragma once

#include <vector>

#include "attrview/property_editor_factory.h"
#include "foundation/containers/chunk_list.h"

// What the host's factories and editor registry hold, in registration
// order, so that a test can compare them before and after the plug-in.
namespace RailixTest
{

template <typename T>
std::vector<const T*> Entries(const ChunkList<T*, 10>& list)
{
    return std::vector<const T*>(list.begin(), list.end());
}

inline std::vector<const PLib::PropertyEditorFactory*> Entries(
    const PLib::PropertyEditorFactoryDB& registry)
{
    std::vector<const PLib::PropertyEditorFactory*> entries;
    for (int i = 0; i < registry.GetCount(); ++i)
        entries.push_back(registry.GetAt(i));
    return entries;
}

} // namespace RailixTest
