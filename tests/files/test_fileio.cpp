#include "files/directorystream.h"
#include "files/filedescriptor.h"
#include "files/fileio.h"
#include "tests/support/tempfolder.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <utility>

namespace {

bool IsOpen(int descriptor) {
    return fcntl(descriptor, F_GETFD) != -1;
}

// A descriptor is closed exactly once: when its last owner goes, or when released, by
// the new owner alone.
TEST(FileDescriptor, ClosesWhenItsOwnerGoes) {
    const TTempFolder folder;
    int descriptor = -1;
    {
        TFileDescriptor first(open(folder.Path().c_str(), O_RDONLY | O_CLOEXEC));
        descriptor = first.Get();
        const TFileDescriptor second(std::move(first));
        EXPECT_EQ(first.Get(), -1);
        EXPECT_TRUE(IsOpen(descriptor));
    }
    EXPECT_FALSE(IsOpen(descriptor));

    TFileDescriptor released(open(folder.Path().c_str(), O_RDONLY | O_CLOEXEC));
    const TFileDescriptor owner(released.Release());
    EXPECT_EQ(released.Get(), -1);
    EXPECT_TRUE(IsOpen(owner.Get()));
    TFileDescriptor closed(open(folder.Path().c_str(), O_RDONLY | O_CLOEXEC));
    const int early = closed.Get();
    EXPECT_TRUE(closed.Close());
    EXPECT_FALSE(IsOpen(early));
}

// The content crosses the read buffer's size several times over, so that every read
// appends where the one before stopped.
TEST(FileIo, WritesAndReadsWholeFiles) {
    const TTempFolder folder;
    std::string content;
    for (int i = 0; content.size() < 300'000; ++i) {
        content += std::to_string(i) + '\0';
    }
    {
        const TFileDescriptor file(open((folder / "big").c_str(), O_WRONLY | O_CREAT, 0600));
        ASSERT_TRUE(WriteAll(file.Get(), content));
    }
    EXPECT_EQ(ReadWholeFile(folder / "big"), content);
    EXPECT_EQ(ReadWholeFile(folder / "big", content.size()), content);

    EXPECT_FALSE(ReadWholeFile(folder / "big", content.size() - 1).has_value());
    EXPECT_EQ(errno, EFBIG);
    EXPECT_FALSE(ReadWholeFile(folder / "missing").has_value());
    EXPECT_EQ(errno, ENOENT);
    EXPECT_FALSE(WriteAll(-1, "x"));
    EXPECT_EQ(errno, EBADF);
}

TEST(FileIo, SyncsFoldersOnly) {
    const TTempFolder folder;
    WriteFile(folder / "file", "");
    EXPECT_TRUE(SyncFolder(folder.Path()));
    EXPECT_FALSE(SyncFolder(folder / "file"));
    EXPECT_EQ(errno, ENOTDIR);
}

// The listing reads the folder from its start without moving the folder's own descriptor.
TEST(DirectoryStream, ListsAFolderHeldOpen) {
    const TTempFolder folder;
    folder.AddFile("only");
    const TFileDescriptor held(open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (int pass = 0; pass < 2; ++pass) {
        const TDirectoryStream directory = OpenDirectoryAt(held.Get());
        ASSERT_TRUE(directory);
        int files = 0;
        while (const dirent* found = readdir(directory.get())) {
            files += std::string(found->d_name) == "only" ? 1 : 0;
        }
        EXPECT_EQ(files, 1) << pass;
    }
    EXPECT_FALSE(OpenDirectoryAt(-1));
}

} // namespace
