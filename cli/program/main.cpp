// flarions-cli: the headless companion of the editor.
#include <iostream>

#include "cli/command_line.h"
#include "cli/session.h"

int main(int argc, char** argv)
{
    return Cli::RunCommandLine(argc, argv, Cli::ProgramPluginFolder(), std::cout, std::cerr);
}
