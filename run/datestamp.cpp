/*
 * Cuts the stamp to a file date and checks the entry's mode before one utimensat call sets both
 * times, so every refusal comes before a change.
 */
#include "run/datestamp.h"

#include "run/filedate.h"

#include <fcntl.h>
#include <sys/stat.h>

bool SetFileDates(int folder, const std::string& name, TTimeStamp stamp) {
    const std::optional<TTimeStamp> fileTime = DateTimeToUtcFileTime(stamp);
    if (!fileTime) {
        return false;
    }
    struct stat status {};
    if (fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        (status.st_mode & S_IWUSR) == 0) {
        return false;
    }
    // A stamp at 12:00:07.5 local time is written as 12:00:06 with no nanoseconds.
    const timespec time{std::chrono::system_clock::to_time_t(*fileTime), 0};
    const timespec times[2] = {time, time};
    return utimensat(folder, name.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0;
}
