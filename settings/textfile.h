#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// Whole-file reads and writes for small text files that must never be left half written,
// and whole reads of the texts a user hands over for one command (a list of names, an
// edited file). Failures throw std::system_error naming the file, TGivenTextError for a
// text handed over.

// The most a text file may hold: a settings file is a few hundred bytes, and a larger one,
// or an endless device such as /dev/zero, is refused rather than read until memory runs out.
inline constexpr std::size_t kTextFileLimit = 1024 * 1024;

// The file's bytes, or nothing when the file does not exist. The file is read once, from
// its start to its end, so a pipe (/dev/stdin, a shell's "<(...)") reads like a file. A
// file of more than kTextFileLimit bytes, a folder, or a file that cannot be opened throws.
std::optional<std::string> ReadTextFile(const std::string& path);

// Replaces the file's bytes in one step: the content goes to a temporary file in the same
// folder, is flushed to the disk and is then renamed over the file, so that a crash or a
// full disk leaves either the old or the new file. Missing folders on the way are created
// (owner only, as for the user's configuration folders). A file that is a symbolic link
// stays one: its target is replaced. An existing file keeps its permission bits.
void ReplaceTextFile(const std::string& path, std::string_view content);

// Where a text that the user hands over for one command may come from.
enum class TTextSource {
    // A regular file only, such as the file an editor was given: a pipe or a device put in
    // its place is refused at once, never waited on.
    RegularFile,
    // A regular file or a pipe (a named pipe, a shell's "<(...)"), whose writer is waited
    // for: the user named it. "-" is standard input, whatever it is.
    FileOrPipe,
};

// The most a text handed over may hold: 512 MiB, room for a million changes of the longest
// names (255 bytes, old and new) and for many millions of the usual ones.
inline constexpr std::size_t kGivenTextLimit = std::size_t{512} * 1024 * 1024;

// Why a text handed over cannot be read, in words without the path ("No such file or
// directory", "it is not a regular file or a pipe", "it holds more than 512 MiB").
class TGivenTextError : public std::runtime_error {
public:
    TGivenTextError(const std::string& reason, int error)
        : std::runtime_error(reason), FError(error) {}
    // The errno value behind it: ENOENT for a file that is not there.
    int Error() const { return FError; }

private:
    int FError;
};

// The whole text at the path, read once from its start to its end. A device (/dev/zero, a
// terminal), a folder or a socket is refused before it is read, and so is a text of more
// than kGivenTextLimit bytes, as soon as the read passes the limit. Throws TGivenTextError.
std::string ReadGivenText(const std::string& path, TTextSource source);
