#include "app/commandline.h"
#include "app/formquorvel.h"
#include "app/quorvelapplication.h"

#include <QDir>
#include <QFile>
#include <iostream>

namespace {

std::vector<std::string> Arguments(int argc, char* argv[]) {
    return {argv + 1, argv + argc};
}

} // namespace

// --help and --version are answered before the application opens a display. The paths
// are read from what the application leaves of the arguments, once it took its own.
int main(int argc, char* argv[]) {
    const TCommandLine asked = ParseCommandLine(Arguments(argc, argv));
    if (asked.Help) {
        std::cout << CommandLineHelp();
        return 0;
    }
    if (asked.Version) {
        std::cout << "quorvel " QUORVEL_VERSION "\n";
        return 0;
    }
    TQuorvelApplication application(argc, argv);
    const TCommandLine commandLine = ParseCommandLine(Arguments(argc, argv));
    if (!commandLine.UnknownOption.empty()) {
        std::cerr << "quorvel: unknown option " << commandLine.UnknownOption
                  << "\nTry 'quorvel --help'.\n";
        return 2;
    }
    // The desktop entry that names the program and its icon, once installed.
    QGuiApplication::setDesktopFileName(QStringLiteral("quorvel"));
    TFormQuorvel formQuorvel;
    formQuorvel.show();
    formQuorvel.OpenGivenPaths(
        ResolveGivenPaths(commandLine.Paths, QFile::encodeName(QDir::currentPath()).toStdString()));
    return QApplication::exec();
}
