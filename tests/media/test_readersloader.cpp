#include "files/filedescriptor.h"
#include "media/readersloader.h"
#include "tests/support/tempfolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>

namespace {

const std::string missingReaders = "the readers of photos, songs and videos are missing";

// A module that cannot be opened leaves a loader that tells why and gives every read the
// same error, never a crash.
TEST(ReadersLoader, AModuleThatCannotBeOpenedGivesEachReadAnError) {
    const TTempFolder folder;
    WriteFile(folder / "text.so", "not a library");
    WriteFile(folder / "song.mp3", "");
    for (const std::string& path : {std::string(), folder / "gone.so", folder / "text.so"}) {
        const TReadersLoader loader(path);
        EXPECT_FALSE(loader.Loaded()) << path;
        EXPECT_FALSE(loader.Failure().empty()) << path;
        const TFileDescriptor file(open((folder / "song.mp3").c_str(), O_RDONLY | O_CLOEXEC));
        TMediaFields fields;
        loader.ReadContents(file.Get(), 0, TMediaParts::All, fields);
        EXPECT_EQ(fields.Error, missingReaders) << path;
    }
}

// The build lays the module beside each program, where the program finds it first.
TEST(ReadersLoader, TheProgramFindsTheModuleBesideItself) {
    const std::string path = ReadersModulePath();
    EXPECT_EQ(path.substr(path.rfind('/') + 1), ReadersModuleFileName);
    EXPECT_TRUE(ProgramReaders().Loaded()) << ProgramReaders().Failure();
}

} // namespace
