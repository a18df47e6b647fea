#include "app/commandline.h"
#include "app/formquorvel.h"
#include "app/quorvelapplication.h"

#include <filesystem>
#include <iostream>
#include <malloc.h>
#include <system_error>

namespace {

std::vector<std::string> Arguments(int argc, char* argv[]) {
    return {argv + 1, argv + argc};
}

} // namespace

// --help and --version are answered before the application opens a display. The paths
// are read from what the application leaves of the arguments, once it took its own.
int main(int argc, char* argv[]) {
    // Blocks from 128 KiB up (the lists of a large folder and a scan's buffers) come from
    // the system and go back to it when freed. glibc otherwise raises that size once such a
    // block is freed, after which the buffers of each refill stay resident between the
    // entries of the next, and a window that lists a large folder again and again grows.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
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
    // The working folder as bytes: a path that is not UTF-8 is resolved as it is on disk.
    std::error_code noFolder;
    formQuorvel.OpenGivenPaths(
        ResolveGivenPaths(commandLine.Paths, std::filesystem::current_path(noFolder).string()));
    return QApplication::exec();
}
