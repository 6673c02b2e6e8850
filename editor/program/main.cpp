// Flarions: the particle effects editor.
#include <QApplication>
#include <cstdio>
#include <cstring>

#include "editor/flarions_app.h"
#include "editor/flarions_view.h"
#include "flarions_version.h"

namespace
{

// Prints to stdout, also after an unknown option, where only the error line goes to stderr.
void PrintUsage(const char* program)
{
    std::printf("Usage: %s [options] [document.flarion]\n"
                "\n"
                "Flarions, the real-time particle effects editor.\n"
                "\n"
                "Options:\n"
                "  --help                    show this text and exit\n"
                "  --version                 show the version and exit\n"
                "  --exit-after-first-frame  start, draw one frame, print \"first frame\"\n"
                "                            and exit (to measure start-up)\n",
                program);
}

} // namespace

int main(int argc, char** argv)
{
    FlarionsApp::Settings settings;
    // Answered before the QApplication exists, so both options work without a display, wherever
    // they stand on the command line.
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
    }

    // The 3D view's context must be asked for before the application exists.
    FlarionsView::SetDefaultFormat();
    QApplication application(argc, argv);

    // Qt has taken its own options out; what is left is ours.
    const QStringList arguments = QApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i)
    {
        const QString& argument = arguments[i];
        if (argument == "--exit-after-first-frame")
        {
            settings.exitAfterFirstFrame = true;
            continue;
        }
        if (argument == "--")
        {
            // The argument after "--" is taken as the document even when it starts with '-', and
            // it replaces a path given earlier. Anything after it is not looked at.
            if (i + 1 < arguments.size())
                settings.documentPath = CString(arguments[i + 1].toUtf8().toStdString());
            break;
        }
        if (argument.startsWith('-'))
        {
            std::fprintf(stderr, "%s: unknown option '%s'\n\n", argv[0], argument.toUtf8().constData());
            PrintUsage(argv[0]);
            // Exit code 2 stands for a wrong command line, 1 for a main window that could not be
            // created; otherwise the event loop's result is returned.
            return 2;
        }
        // The first path wins; further ones are dropped without a message.
        if (settings.documentPath.IsEmpty())
            settings.documentPath = CString(argument.toUtf8().toStdString());
    }

    // Declared after the QApplication and so destroyed before it, the order Qt needs for widgets.
    FlarionsApp app;
    if (!app.InitInstance(settings))
    {
        std::fprintf(stderr, "%s: the main window could not be created\n", argv[0]);
        return 1;
    }
    const int result = QApplication::exec();
    // Runs once the event loop has ended; after a failed InitInstance it is not called.
    app.ExitInstance();
    return result;
}
