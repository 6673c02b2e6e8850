// Flarions: the particle effects editor.
#include <cstdio>
#include <cstring>

#include "flarions_version.h"

namespace
{

void PrintUsage(const char* program)
{
    std::printf("Usage: %s [options] [document.flarion]\n"
                "\n"
                "Flarions, the real-time particle effects editor.\n"
                "\n"
                "Options:\n"
                "  --help       show this text and exit\n"
                "  --version    show the version and exit\n",
                program);
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
        {
            PrintUsage(argv[0]);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0)
        {
            std::printf("Flarions %s\n", FLARIONS_VERSION);
            return 0;
        }
        if (argv[i][0] == '-')
        {
            std::fprintf(stderr, "%s: unknown option '%s'\n\n", argv[0], argv[i]);
            PrintUsage(argv[0]);
            return 2;
        }
    }
    // The editor window arrives with the application shell; until then the
    // program describes itself.
    std::printf("Flarions %s\n\n", FLARIONS_VERSION);
    PrintUsage(argv[0]);
    return 0;
}
