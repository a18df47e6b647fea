// Times two kinds of work against their yardsticks, side by side in interleaved rounds:
//   Undo of a run against the run it undoes: a run with its journal renames every file of
//   a folder from photo_N.jpg to holiday N.jpg, and Undo gives the names back;
//   a shift against a bare loop: every numbered file gets the next number (a chain that the
//   run renames from its free end), and a bare renameat2 loop shifts the folder once more
//   the same way, from the highest number down.
// Each timed piece of work starts after sync(), so that none pays for what the one before
// left unwritten, and is timed by the wall clock and by the CPU time of the process, every
// thread's user and system time together. On a shared machine the load drifts, so each
// round's ratios are taken within the round, and the figures are medians over the rounds.
// Usage: undo_shift_rounds [--count N] [--rounds N] [--only undo|shift]
#include "bench/support/roundtimes.h"
#include "run/renamerun.h"
#include "run/undorun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

class TTempFolder {
public:
    TTempFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "quorvel-rounds-XXXXXX";
        FPath = mkdtemp(pattern.data());
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;
    ~TTempFolder() { std::filesystem::remove_all(FPath); }

    const std::string& Path() const { return FPath; }

    void MakeFiles(const std::vector<std::string>& names) const {
        for (const std::string& name : names) {
            close(open((FPath + "/" + name).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
        }
    }

private:
    std::string FPath;
};

bool GoOn(std::size_t) {
    return true;
}

void Fail(const char* what) {
    std::fprintf(stderr, "undo_shift_rounds: %s\n", what);
    std::exit(1);
}

// The entries of a run that renames every name to its new name, all selected.
TListEntries EntriesOf(const std::vector<std::string>& names,
                       const std::vector<std::string>& newNames) {
    TListEntries entries(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        entries[i].Name = names[i];
        entries[i].Preview = newNames[i];
        entries[i].Selected = true;
    }
    return entries;
}

// A run with its journal and then its Undo, in every round on the same folder: Undo
// gives the names back for the next round.
TRoundTimes UndoRounds(int count, int rounds) {
    const TTempFolder folder;
    const TTempFolder state;
    std::vector<std::string> photos;
    std::vector<std::string> holidays;
    for (int i = 0; i < count; ++i) {
        photos.push_back("photo_" + std::to_string(i) + ".jpg");
        holidays.push_back("holiday " + std::to_string(i) + ".jpg");
    }
    folder.MakeFiles(photos);
    TRunEnvironment environment;
    environment.JournalFolder = state.Path() + "/quorvel";
    TRoundTimes times;
    for (int round = 0; round < rounds; ++round) {
        TListEntries entries = EntriesOf(photos, holidays);
        times.Yardstick.push_back(
            TimesOf([&] { RenameSelected(entries, folder.Path(), false, GoOn, environment); }));
        const std::string journal = *LastJournal(*environment.JournalFolder);
        times.Work.push_back(TimesOf([&] {
            const TUndoResult undone = UndoRun(journal, GoOn);
            if (!undone.Skipped.empty() || undone.Restored.size() != photos.size()) {
                Fail("Undo did not give every name back");
            }
        }));
    }
    return times;
}

// The names file0000001.txt and on, from the number first.
std::vector<std::string> Numbered(int first, int count) {
    std::vector<std::string> names;
    char name[32];
    for (int i = first; i < first + count; ++i) {
        std::snprintf(name, sizeof name, "file%07d.txt", i);
        names.emplace_back(name);
    }
    return names;
}

// Quorvel's run and the bare loop take turns at shifting the folder by one number, each
// starting where the other left it; which one goes first alternates between rounds.
TRoundTimes ShiftRounds(int count, int rounds) {
    const TTempFolder folder;
    folder.MakeFiles(Numbered(1, count));
    const int directory = open(folder.Path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    int first = 1;
    TRoundTimes times;
    const auto quorvelShift = [&] {
        TListEntries entries = EntriesOf(Numbered(first, count), Numbered(first + 1, count));
        times.Work.push_back(TimesOf(
            [&] { RenameSelected(entries, folder.Path(), false, GoOn, TRunEnvironment{}); }));
        ++first;
    };
    const auto bareShift = [&] {
        const std::vector<std::string> names = Numbered(first, count + 1);
        times.Yardstick.push_back(TimesOf([&] {
            for (int i = count; i-- > 0;) {
                if (renameat2(directory, names[i].c_str(), directory, names[i + 1].c_str(),
                              RENAME_NOREPLACE) != 0) {
                    Fail("a rename of the bare loop failed");
                }
            }
        }));
        ++first;
    };
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0) {
            quorvelShift();
            bareShift();
        } else {
            bareShift();
            quorvelShift();
        }
    }
    close(directory);
    return times;
}

} // namespace

int main(int argc, char* argv[]) {
    int count = 100000;
    int rounds = 5;
    std::string only;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--count") == 0) {
            count = std::atoi(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--rounds") == 0) {
            rounds = std::atoi(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--only") == 0) {
            only = argv[i + 1];
        } else {
            Fail("usage: undo_shift_rounds [--count N] [--rounds N] [--only undo|shift]");
        }
    }
    if (count < 1 || rounds < 1) {
        Fail("the count and the rounds must be at least 1");
    }
    std::printf("%d entries, %d rounds\n", count, rounds);
    if (only.empty() || only == "undo") {
        PrintRounds("Undo", "the run it undoes", UndoRounds(count, rounds), 30);
    }
    if (only.empty() || only == "shift") {
        PrintRounds("shift by Quorvel's run", "bare reverse renameat2 loop",
                    ShiftRounds(count, rounds), 30);
    }
    return 0;
}
