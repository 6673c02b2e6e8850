#pragma once

#include <string>

namespace Flarion
{
struct PluginHeader;
}

namespace Cli
{

// "NAME VERSION: usable; effect types: A, B; export filters: F" ("not
// usable", "none" for an empty list).
std::string PluginLine(const Flarion::PluginHeader& plugin);

} // namespace Cli
