#include "run/renamerun.h"
#include "run/undorun.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

// A rename run over a folder of empty files, with and without its journal, Undo of such a
// run, and a bare renameat2 loop over the same names, each reported as the median of
// three repetitions. Each iteration renames every file from one name to the other and back
// again the next time, so the folder's size stays the same.

namespace {

class TBenchFolder {
public:
    explicit TBenchFolder(int count) {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-bench-XXXXXX");
        FPath = mkdtemp(pattern.data());
        for (int i = 0; i < count; ++i) {
            FNames[0].push_back("photo_" + std::to_string(i) + ".jpg");
            FNames[1].push_back("holiday " + std::to_string(i) + ".jpg");
            const int fd = open((FPath + "/" + FNames[0].back()).c_str(), O_CREAT | O_WRONLY, 0644);
            close(fd);
        }
    }
    TBenchFolder(const TBenchFolder&) = delete;
    TBenchFolder& operator=(const TBenchFolder&) = delete;
    ~TBenchFolder() { std::filesystem::remove_all(FPath); }

    const std::string& Path() const { return FPath; }
    // The names the files have now, and the names they get next.
    const std::vector<std::string>& Current() const { return FNames[FFlip]; }
    const std::vector<std::string>& Next() const { return FNames[1 - FFlip]; }
    void Flip() { FFlip = 1 - FFlip; }

private:
    std::string FPath;
    std::vector<std::string> FNames[2];
    int FFlip = 0;
};

// Selects every file with its next name as Preview.
void SelectNextNames(TListEntries& entries, const TBenchFolder& folder) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i].Name = folder.Current()[i];
        entries[i].Preview = folder.Next()[i];
        entries[i].Selected = true;
    }
}

// The run as it is measured: with or without its journal, in a state folder beside the
// renamed one.
void RenameSelectedBench(benchmark::State& state, bool journal) {
    TBenchFolder folder(static_cast<int>(state.range(0)));
    const TBenchFolder stateFolder(0);
    TRunEnvironment environment;
    if (journal) {
        environment.JournalFolder = stateFolder.Path() + "/quorvel";
    }
    const TRunProgress nothing = [](std::size_t) { return true; };
    TListEntries entries(folder.Current().size());
    for (auto _ : state) {
        state.PauseTiming();
        SelectNextNames(entries, folder);
        state.ResumeTiming();
        RenameSelected(entries, folder.Path(), false, nothing, environment);
        folder.Flip();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RenameSelected(benchmark::State& state) {
    RenameSelectedBench(state, false);
}

void BM_RenameSelectedWithJournal(benchmark::State& state) {
    RenameSelectedBench(state, true);
}

// Undo of a whole run with its journal; the run itself is not measured. Undo puts the
// names back, so every iteration starts from the same folder.
void BM_UndoRun(benchmark::State& state) {
    TBenchFolder folder(static_cast<int>(state.range(0)));
    const TBenchFolder stateFolder(0);
    TRunEnvironment environment;
    environment.JournalFolder = stateFolder.Path() + "/quorvel";
    const TRunProgress nothing = [](std::size_t) { return true; };
    TListEntries entries(folder.Current().size());
    for (auto _ : state) {
        state.PauseTiming();
        SelectNextNames(entries, folder);
        RenameSelected(entries, folder.Path(), false, nothing, environment);
        const std::string journal = *LastJournal(*environment.JournalFolder);
        state.ResumeTiming();
        if (!UndoRun(journal, nothing).Skipped.empty()) {
            state.SkipWithError("undo skipped a step");
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_BareRenameLoop(benchmark::State& state) {
    TBenchFolder folder(static_cast<int>(state.range(0)));
    const int directory = open(folder.Path().c_str(), O_PATH | O_DIRECTORY);
    for (auto _ : state) {
        for (std::size_t i = 0; i < folder.Current().size(); ++i) {
            if (renameat2(directory, folder.Current()[i].c_str(), directory,
                          folder.Next()[i].c_str(), RENAME_NOREPLACE) != 0) {
                state.SkipWithError("rename failed");
            }
        }
        folder.Flip();
    }
    close(directory);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_RenameSelected)
    ->Arg(10000)
    ->Arg(100000)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenameSelectedWithJournal)
    ->Arg(10000)
    ->Arg(100000)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoRun)
    ->Arg(10000)
    ->Arg(100000)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareRenameLoop)
    ->Arg(10000)
    ->Arg(100000)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
