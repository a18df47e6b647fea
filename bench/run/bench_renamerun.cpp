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
// again the next time, so the folder's size stays the same. Then a run that shifts
// numbered files each to the next number, one chain through the whole folder; only the
// shift up is timed, the way back runs in list order.

namespace {

using TNameOf = std::string (*)(int);

std::string Photo(int i) {
    return "photo_" + std::to_string(i) + ".jpg";
}

std::string Holiday(int i) {
    return "holiday " + std::to_string(i) + ".jpg";
}

std::string Numbered(int i) {
    const std::string digits = std::to_string(i);
    return "file" + std::string(6 - digits.size(), '0') + digits + ".txt";
}

std::string NextNumbered(int i) {
    return Numbered(i + 1);
}

class TBenchFolder {
public:
    TBenchFolder(int count, TNameOf first, TNameOf second) {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-bench-XXXXXX");
        FPath = mkdtemp(pattern.data());
        for (int i = 0; i < count; ++i) {
            FNames[0].push_back(first(i));
            FNames[1].push_back(second(i));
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

// Renames every file of the folder to its next name. With a state to time, the time of
// setting up the entries is left out, and so is flushing what earlier runs left unwritten:
// a run with a journal flushes the file system before it starts, and pays only for its
// own journal that way.
void RenameToNext(TBenchFolder& folder, TListEntries& entries, benchmark::State* timed,
                  const TRunEnvironment& environment = {}) {
    if (timed != nullptr) {
        timed->PauseTiming();
        sync();
    }
    entries.resize(folder.Current().size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i].Name = folder.Current()[i];
        entries[i].Preview = folder.Next()[i];
        entries[i].Selected = true;
    }
    if (timed != nullptr) {
        timed->ResumeTiming();
    }
    RenameSelected(
        entries, folder.Path(), false, [](std::size_t) { return true; }, environment);
    folder.Flip();
}

// A run that writes its journal into a state folder of its own.
class TJournaledRun {
public:
    TJournaledRun() : FStateFolder(0, Photo, Holiday) {
        FEnvironment.JournalFolder = FStateFolder.Path() + "/quorvel";
    }

    const TRunEnvironment& Environment() const { return FEnvironment; }
    std::string LastJournalPath() const { return *LastJournal(*FEnvironment.JournalFolder); }

private:
    TBenchFolder FStateFolder;
    TRunEnvironment FEnvironment;
};

void TimeRuns(benchmark::State& state, const TRunEnvironment& environment) {
    TBenchFolder folder(static_cast<int>(state.range(0)), Photo, Holiday);
    TListEntries entries;
    for (auto _ : state) {
        RenameToNext(folder, entries, &state, environment);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RenameSelected(benchmark::State& state) {
    TimeRuns(state, {});
}

void BM_RenameSelectedWithJournal(benchmark::State& state) {
    const TJournaledRun run;
    TimeRuns(state, run.Environment());
}

// Undo of a whole run; the run is not timed. Undo puts the names back, so every iteration
// starts from the same folder.
void BM_UndoRun(benchmark::State& state) {
    TBenchFolder folder(static_cast<int>(state.range(0)), Photo, Holiday);
    const TJournaledRun run;
    TListEntries entries;
    for (auto _ : state) {
        state.PauseTiming();
        RenameToNext(folder, entries, nullptr, run.Environment());
        folder.Flip();
        const std::string journal = run.LastJournalPath();
        state.ResumeTiming();
        if (!UndoRun(journal, [](std::size_t) { return true; }).Skipped.empty()) {
            state.SkipWithError("Undo skipped a step");
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RenameShift(benchmark::State& state) {
    TBenchFolder folder(static_cast<int>(state.range(0)), Numbered, NextNumbered);
    TListEntries entries;
    for (auto _ : state) {
        RenameToNext(folder, entries, &state);
        state.PauseTiming();
        RenameToNext(folder, entries, nullptr);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_BareRenameLoop(benchmark::State& state) {
    TBenchFolder folder(static_cast<int>(state.range(0)), Photo, Holiday);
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
BENCHMARK(BM_RenameShift)
    ->Arg(100000)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
