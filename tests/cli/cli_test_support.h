#pragma once

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

// flarions-cli run as its users run it: the built program, in a temporary
// folder of its own, on real files.
namespace CliTest
{

inline const std::filesystem::path kProgram = FLARIONS_CLI_PATH;

class CliProcess
{
public:
    // Runs the program with `args` in the work folder.
    TestSupport::ProcessResult RunCli(const std::vector<std::string>& args) const
    {
        return TestSupport::RunProcess(kProgram, args, work.Path(), scratch.Path());
    }

    std::filesystem::path operator/(const std::string& name) const { return work / name; }

    // The names in the work folder, hidden ones included.
    std::set<std::string> Files() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(work.Path()))
            names.insert(entry.path().filename().string());
        return names;
    }

    std::string Read(const std::string& name) const
    {
        return TestSupport::ReadWholeFile(work / name);
    }
    void Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(work / name, std::ios::binary) << text;
    }

    TestSupport::TempFolder work;
    TestSupport::TempFolder scratch;
};

} // namespace CliTest
