#include "files/filedescriptor.h"
#include "media/filebytes.h"
#include "tests/support/tempfolder.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A file of 40 KiB whose every byte tells its position, opened for reading.
class FileBytes : public testing::Test {
protected:
    static constexpr std::int64_t Size = 40 * 1024;

    static int WriteAndOpen(const TTempFolder& folder) {
        std::string bytes(Size, '\0');
        for (std::int64_t index = 0; index < Size; ++index) {
            bytes[static_cast<std::size_t>(index)] = Byte(index);
        }
        WriteFile(folder / "file", bytes);
        return open((folder / "file").c_str(), O_RDONLY | O_CLOEXEC);
    }

    static char Byte(std::int64_t position) { return static_cast<char>(position % 251); }

    // Whether buffer holds the file's bytes from position on.
    static bool HoldsFileBytes(const std::vector<char>& buffer, std::int64_t position,
                               std::size_t count) {
        for (std::size_t index = 0; index < count; ++index) {
            if (buffer[index] != Byte(position + static_cast<std::int64_t>(index))) {
                return false;
            }
        }
        return true;
    }

    TTempFolder FFolder;
    TFileDescriptor FFile{WriteAndOpen(FFolder)};
};

// One object through every read in turn, as a library reads: what each read finds in the
// blocks kept by the ones before must be the file's bytes all the same.
TEST_F(FileBytes, EveryReadGivesTheFilesBytesAtItsPosition) {
    constexpr std::int64_t Block = TFileBytes::BlockSize;
    struct Case {
        std::int64_t Position;
        std::size_t Count;
        std::int64_t Expected;
    };
    const Case cases[] = {
        {0, 10, 10},
        {2, 3, 3},
        // Across the end of the first block, into a block of its own.
        {Block - 4, 10, 10},
        {Block + 100, 50, 50},
        // Longer than a block: straight into the buffer.
        {100, Block + 10, Block + 10},
        {Size - 100, 20, 20},
        // To the end and beyond it.
        {Size - 5, 10, 5},
        {Size - 200, 30, 30},
        {Size, 10, 0},
        {Size + 1000, 10, 0},
        {0, Size + 10, Size},
        {7, 0, 0},
    };
    TFileBytes bytes(FFile.Get(), Size);
    for (const Case& c : cases) {
        std::vector<char> buffer(c.Count + 1, '\x7F');
        EXPECT_EQ(bytes.Read(c.Position, buffer.data(), c.Count), c.Expected)
            << c.Position << "+" << c.Count;
        EXPECT_TRUE(HoldsFileBytes(buffer, c.Position, static_cast<std::size_t>(c.Expected)))
            << c.Position << "+" << c.Count;
    }
}

// The size is the one given: bytes past it are not read, and a file cut short meanwhile
// gives what it still has.
TEST_F(FileBytes, ReadsUpToTheSizeGivenAndNoFurtherThanTheFileNowEnds) {
    std::vector<char> buffer(Size);
    TFileBytes shorter(FFile.Get(), 1000);
    EXPECT_EQ(shorter.Read(990, buffer.data(), 100), 10);
    EXPECT_EQ(shorter.Read(1000, buffer.data(), 100), 0);

    TFileBytes cut(FFile.Get(), Size);
    ASSERT_EQ(truncate((FFolder / "file").c_str(), 3000), 0);
    EXPECT_EQ(cut.Read(2990, buffer.data(), 100), 10);
    EXPECT_TRUE(HoldsFileBytes(buffer, 2990, 10));
    EXPECT_EQ(cut.Read(Size - 100, buffer.data(), 50), 0);
}

TEST_F(FileBytes, AFailedReadSaysWhy) {
    char byte = 0;
    TFileBytes bytes(FFile.Get(), Size);
    EXPECT_EQ(bytes.Read(-1, &byte, 1), -1);
    EXPECT_EQ(errno, EINVAL);
    const TFileDescriptor folder(open(FFolder.Path().c_str(), O_RDONLY | O_DIRECTORY));
    TFileBytes notAFile(folder.Get(), Size);
    EXPECT_EQ(notAFile.Read(0, &byte, 1), -1);
    EXPECT_EQ(errno, EISDIR);
}

} // namespace
