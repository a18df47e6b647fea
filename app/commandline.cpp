#include "app/commandline.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>

namespace {

// A path given, as the file system takes it, and the entry it names.
struct TGivenPath {
    std::string Path;
    std::string Folder;
    std::string Name;
    bool IsFolder = false;
};

bool IsUrl(const QByteArray& argument) {
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    return scheme.match(QString::fromLatin1(argument)).hasMatch() &&
           (argument.contains("://") || argument.startsWith("file:"));
}

// The local path of a file:// URL, its bytes percent-decoded as they are, so that a name
// that is not UTF-8 survives; none for a URL of another scheme or host.
std::optional<QByteArray> LocalPathOfUrl(const QByteArray& argument) {
    const QUrl url = QUrl::fromEncoded(argument);
    const QString host = url.host();
    if (!url.isValid() || !url.isLocalFile() ||
        !(host.isEmpty() || host == QStringLiteral("localhost"))) {
        return std::nullopt;
    }
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
}

// The absolute path without "." and ".." steps, doubled slashes or a trailing slash, worked
// on as bytes, so that a name that is not UTF-8 stays as it is on disk. ".." of the root is
// the root.
std::string CleanAbsolutePath(std::string_view path) {
    std::vector<std::string_view> steps;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        path.remove_prefix(slash == std::string_view::npos ? path.size() : slash + 1);
        if (step == "..") {
            if (!steps.empty()) {
                steps.pop_back();
            }
        } else if (!step.empty() && step != ".") {
            steps.push_back(step);
        }
    }
    std::string clean;
    for (const std::string_view step : steps) {
        clean.append("/").append(step);
    }
    return clean.empty() ? "/" : clean;
}

// The absolute path of the argument without "." and ".." steps or a trailing slash; none
// for a URL that is not a local file.
std::optional<std::string> AbsolutePath(const std::string& argument,
                                        const std::string& workingFolder) {
    QByteArray path = QByteArray::fromStdString(argument);
    if (IsUrl(path)) {
        const std::optional<QByteArray> local = LocalPathOfUrl(path);
        if (!local) {
            return std::nullopt;
        }
        path = *local;
    } else if (!path.startsWith('/')) {
        path = QByteArray::fromStdString(workingFolder) + '/' + path;
    }
    return CleanAbsolutePath(std::string_view(path.constData(), path.size()));
}

bool CanList(const std::string& folder) {
    return access(folder.c_str(), R_OK | X_OK) == 0;
}

// The entry the argument names, if it exists and its folder can be listed; a folder given
// must also be listable itself.
std::optional<TGivenPath> ReadablePath(const std::string& argument,
                                       const std::string& workingFolder) {
    const std::optional<std::string> path = AbsolutePath(argument, workingFolder);
    struct stat info {};
    if (!path || lstat(path->c_str(), &info) != 0) {
        return std::nullopt;
    }
    // A link to a folder opens as the folder when given alone.
    struct stat target {};
    TGivenPath given;
    given.Path = *path;
    given.IsFolder = stat(path->c_str(), &target) == 0 && S_ISDIR(target.st_mode);
    const std::size_t slash = path->rfind('/');
    given.Folder = slash == 0 ? std::string("/") : path->substr(0, slash);
    given.Name = path->substr(slash + 1);
    if ((given.IsFolder && !CanList(given.Path)) || !CanList(given.Folder)) {
        return std::nullopt;
    }
    return given;
}

// Of the folders of the entries given, the one that holds most of them; the first given
// of those that hold as many.
std::string BusiestFolder(const std::vector<TGivenPath>& given) {
    std::string busiest;
    std::ptrdiff_t most = 0;
    for (const TGivenPath& entry : given) {
        const std::ptrdiff_t count =
            std::count_if(given.begin(), given.end(),
                          [&](const TGivenPath& other) { return other.Folder == entry.Folder; });
        if (count > most) {
            most = count;
            busiest = entry.Folder;
        }
    }
    return busiest;
}

TGivenPaths EntriesOfOneFolder(const std::vector<TGivenPath>& given) {
    TGivenPaths result;
    result.Folder = BusiestFolder(given);
    std::unordered_set<std::string> seen;
    for (const TGivenPath& entry : given) {
        if (!seen.insert(entry.Path).second) {
            continue;
        }
        if (entry.Folder == result.Folder) {
            result.Names.push_back(entry.Name);
        } else {
            ++result.LeftOut;
        }
    }
    return result;
}

} // namespace

TCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    TCommandLine commandLine;
    for (const std::string& argument : arguments) {
        if (argument == "--help") {
            commandLine.Help = true;
        } else if (argument == "--version") {
            commandLine.Version = true;
        } else if (argument.size() > 1 && argument.front() == '-') {
            if (commandLine.UnknownOption.empty()) {
                commandLine.UnknownOption = argument;
            }
        } else {
            commandLine.Paths.push_back(argument);
        }
    }
    return commandLine;
}

std::string CommandLineHelp() {
    return "Usage: quorvel [FOLDER | FILE...]\n"
           "       quorvel --help | --version\n"
           "Rename many files of a folder at once, by rules, with a live preview.\n"
           "\n"
           "  FOLDER           open on the folder, with the saved masks and rules\n"
           "  FILE...          files or sub-folders, as paths or file:// URLs: open on their\n"
           "                   folder with exactly those entries listed and selected\n"
           "  --help           show this help and exit\n"
           "  --version        show the version and exit\n";
}

TGivenPaths ResolveGivenPaths(const std::vector<std::string>& paths,
                              const std::string& workingFolder) {
    TGivenPaths result;
    std::vector<TGivenPath> given;
    for (const std::string& path : paths) {
        if (std::optional<TGivenPath> readable = ReadablePath(path, workingFolder)) {
            given.push_back(std::move(*readable));
        } else {
            result.Unreadable.push_back(path);
        }
    }
    if (!result.Unreadable.empty() || given.empty()) {
        return result;
    }
    if (given.size() == 1 && given.front().IsFolder) {
        result.Folder = given.front().Path;
        return result;
    }
    return EntriesOfOneFolder(given);
}
