#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

// Whole reads and writes of files, each retried where a signal interrupts it.

// Writes every byte to the descriptor. Returns whether it did; on false, errno tells why.
bool WriteAll(int file, std::string_view bytes);

// The whole content of the file at the path. Empty when it cannot be opened or read, or
// when it holds more than limit bytes (errno EFBIG); errno tells why.
std::optional<std::string>
ReadWholeFile(const std::string& path, std::size_t limit = std::numeric_limits<std::size_t>::max());

// The rest of what the descriptor reads, as ReadWholeFile reads a file.
std::optional<std::string> ReadAll(int file, std::size_t limit);

// Flushes the folder's own entries to disk, so that a file just created or renamed in it
// survives a crash under its name. Returns whether it did; on false, errno tells why.
bool SyncFolder(const std::string& path);
