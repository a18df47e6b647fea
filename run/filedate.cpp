#include "run/filedate.h"

namespace {

constexpr int kFirstYear = 1980;
constexpr int kLastYear = 2107;

// The local date-time a file date names; which side of a daylight-saving change it lies
// on is left for mktime to be told.
std::tm FileDateToLocal(TFileDate fileDate) {
    const unsigned date = fileDate >> 16;
    const unsigned time = fileDate & 0xFFFFu;
    std::tm local{};
    local.tm_mday = static_cast<int>(date & 0x1Fu);
    local.tm_mon = static_cast<int>((date >> 5) & 0x0Fu) - 1;
    local.tm_year = static_cast<int>(date >> 9) + kFirstYear - 1900;
    local.tm_sec = static_cast<int>(time & 0x1Fu) * 2;
    local.tm_min = static_cast<int>((time >> 5) & 0x3Fu);
    local.tm_hour = static_cast<int>(time >> 11);
    return local;
}

} // namespace

TFileDate DateTimeToFileDate(const std::tm& local) {
    const int year = local.tm_year + 1900;
    if (year < kFirstYear || year > kLastYear) {
        return 0;
    }
    const auto date = static_cast<unsigned>(((year - kFirstYear) << 9) | ((local.tm_mon + 1) << 5) |
                                            local.tm_mday);
    const auto time =
        static_cast<unsigned>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
    return (date << 16) | time;
}

std::optional<TTimeStamp> DateTimeToUtcFileTime(TTimeStamp stamp) {
    // mktime reads the time zone afresh on every call; localtime_r need not, so read it
    // here first and both conversions use the same rules.
    tzset();
    const std::time_t seconds =
        std::chrono::floor<std::chrono::seconds>(stamp).time_since_epoch().count();
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        return std::nullopt;
    }
    const TFileDate fileDate = DateTimeToFileDate(local);
    if (fileDate == 0) {
        return std::nullopt;
    }
    std::tm cut = FileDateToLocal(fileDate);
    // The even second below lies on the stamp's side of a daylight-saving change, so in
    // the hour that a change back repeats the stamp keeps its own offset.
    cut.tm_isdst = local.tm_isdst;
    const std::time_t cutSeconds = std::mktime(&cut);
    if (cutSeconds == -1) {
        return std::nullopt;
    }
    return std::chrono::system_clock::from_time_t(cutSeconds);
}
