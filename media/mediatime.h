#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The seconds of an EXIF date text ("2024:07:01 14:03:22", sub-seconds and a time zone
// after it ignored), counted as if the camera's wall clock showed UTC. Dashes are taken for
// the date's colons too, as some writers use them. Empty for a blank or zero date, or a text
// that is not a date.
std::optional<std::int64_t> ParseExifTime(std::string_view text);

// The seconds since the epoch of an ISO 8601 UTC time ("2024-07-01T12:03:22.000000Z"), as
// video containers give their creation time. Empty for a text that is not such a time.
std::optional<std::int64_t> ParseUtcTime(std::string_view text);
