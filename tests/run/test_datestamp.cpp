/*
 * Checks SetFileDates against the real file system. A test builds a local time with LocalStamp,
 * stamps an entry in the fixture's temporary folder, and reads the times back with Status. Where a
 * stamp must not land, SetOldTimes first gives the entry known times, and ExpectOldTimes later
 * confirms that they are still there.
 */
#include "run/datestamp.h"
#include "support/scopedtimezone.h"
#include "support/tempfolder.h"

#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Stamps are local date-times; a zone with an odd offset shows that local time is meant.
class DateStamp : public ::testing::Test {
protected:
    // POSIX zones count their offset west of Greenwich, so -05:30 means five and a half hours
    // ahead of UTC.
    TScopedTimeZone FZone{"QRV-05:30"};

    // Gives the moment on 15 June of the year; tm_mon counts from 0, so 5 is June.
    static TTimeStamp LocalStamp(int year, int hour, int minute, int second) {
        std::tm local{};
        local.tm_year = year - 1900;
        local.tm_mon = 5;
        local.tm_mday = 15;
        local.tm_hour = hour;
        local.tm_min = minute;
        local.tm_sec = second;
        // A negative value lets mktime work out from the zone whether summer time applies.
        local.tm_isdst = -1;
        return std::chrono::system_clock::from_time_t(std::mktime(&local));
    }

    // Does not follow a symbolic link, so a link's path gives the times of the link itself.
    static struct stat Status(const std::string& path) {
        struct stat status {};
        EXPECT_EQ(fstatat(AT_FDCWD, path.c_str(), &status, AT_SYMLINK_NOFOLLOW), 0) << path;
        return status;
    }

    static void SetOldTimes(const std::string& path) {
        // The odd 123 nanoseconds reveal any restamping, since SetFileDates leaves whole seconds.
        const timespec old{1'000'000'000, 123};
        const timespec times[2] = {old, old};
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
    }

    static void ExpectTimes(const struct stat& status, TTimeStamp expected) {
        const std::time_t seconds = std::chrono::system_clock::to_time_t(expected);
        EXPECT_EQ(status.st_mtim.tv_sec, seconds);
        EXPECT_EQ(status.st_mtim.tv_nsec, 0);
        EXPECT_EQ(status.st_atim.tv_sec, seconds);
        EXPECT_EQ(status.st_atim.tv_nsec, 0);
    }

    static void ExpectOldTimes(const struct stat& status) {
        EXPECT_EQ(status.st_mtim.tv_sec, 1'000'000'000);
        EXPECT_EQ(status.st_mtim.tv_nsec, 123);
    }

    TTempFolder FFolder;
};

} // namespace

TEST_F(DateStamp, CutsAFileStampDownToTheEvenSecondBelow) {
    const std::string file = FFolder / "a.txt";
    WriteFile(file, "a");
    // 12:00:01.7 loses both its fraction and its odd second and becomes 12:00:00.
    const TTimeStamp stamp = LocalStamp(2024, 12, 0, 1) + std::chrono::milliseconds(700);
    ASSERT_TRUE(SetFileDates(AT_FDCWD, file, stamp));
    ExpectTimes(Status(file), LocalStamp(2024, 12, 0, 0));
}

TEST_F(DateStamp, StampsAFolderLikeAFile) {
    const std::string folder = FFolder / "sub";
    std::filesystem::create_directory(folder);
    ASSERT_TRUE(SetFileDates(AT_FDCWD, folder, LocalStamp(2024, 23, 59, 59)));
    ExpectTimes(Status(folder), LocalStamp(2024, 23, 59, 58));
}

TEST_F(DateStamp, StampsASymbolicLinkItselfAndLeavesItsTarget) {
    const std::string target = FFolder / "target.txt";
    const std::string link = FFolder / "link.txt";
    WriteFile(target, "t");
    std::filesystem::create_symlink(target, link);
    // The target gets its known times before the link is stamped, so a stamp that followed the
    // link would overwrite them.
    SetOldTimes(target);
    ASSERT_TRUE(SetFileDates(AT_FDCWD, link, LocalStamp(2024, 8, 30, 0)));
    ExpectTimes(Status(link), LocalStamp(2024, 8, 30, 0));
    ExpectOldTimes(Status(target));
}

TEST_F(DateStamp, RefusesAndChangesNothing) {
    const std::string file = FFolder / "file.txt";
    const std::string readOnlyFile = FFolder / "readonly.txt";
    const std::string readOnlyFolder = FFolder / "readonly";
    WriteFile(file, "f");
    WriteFile(readOnlyFile, "r");
    std::filesystem::create_directory(readOnlyFolder);
    for (const std::string& path : {file, readOnlyFile, readOnlyFolder}) {
        SetOldTimes(path);
    }
    // On Linux an owner may set explicit times whatever the permission bits say, so the refusal of
    // these two entries has to come from SetFileDates itself.
    chmod(readOnlyFile.c_str(), 0444);
    chmod(readOnlyFolder.c_str(), 0555);

    struct Case {
        std::string Path;
        TTimeStamp Stamp;
    };
    const TTimeStamp good = LocalStamp(2024, 12, 0, 0);
    // The last two rows use a writable file, so only the year can cause the refusal: 1979 and 2108
    // lie just outside the years 1980 to 2107 that a file date covers.
    const Case cases[] = {
        {FFolder / "missing.txt", good},
        {readOnlyFile, good},
        {readOnlyFolder, good},
        {file, LocalStamp(1979, 12, 0, 0)},
        {file, LocalStamp(2108, 12, 0, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(SetFileDates(AT_FDCWD, c.Path, c.Stamp)) << c.Path;
    }
    for (const std::string& path : {file, readOnlyFile, readOnlyFolder}) {
        SCOPED_TRACE(path);
        ExpectOldTimes(Status(path));
    }
}
