#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Whole-file reads and writes for small text files that must never be left half written.
// Failures throw std::system_error naming the file.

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
