#include "app/formquorvel.h"
#include "app/listentriesmodel.h"
#include "app/messageboxes.h"
#include "app/spinedit.h"
#include "bench/support/benchfolder.h"
#include "listing/previewpass.h"
#include "run/renameplan.h"
#include "run/renamerun.h"
#include "run/statefolder.h"
#include "tests/app/windowcontrol.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>

// The window at work on a folder of 100,000 files (QUORVEL_BENCH_ENTRIES sets another
// number), all selected, each step beside what
// the libraries alone take for the same work in the same run:
// - one preview pass, from the timer firing to the previews and their conflicts drawn,
//   against the rule engine's own pass over the same entries and the rename plan alone;
// - a whole rename run through Process (question answered, window locked, the run on the
//   renamer's thread watched on the window's timer, progress, list sorted again), against
//   RenameSelected alone with a progress callback that does nothing; both write the run's
//   journal. Beside the window's run, the longest gap between two ticks of a 10 ms timer
//   of the window's thread while the run goes: how long the window could not repaint or
//   take Cancel.
// Each pass and each run turns every name into another one, so that every Preview and
// every name changes each time.

namespace {

// 100,000 files, or as many as QUORVEL_BENCH_ENTRIES says (1000000 for a million).
const int kEntries = [] {
    const char* count = std::getenv("QUORVEL_BENCH_ENTRIES");
    return count != nullptr && std::atoi(count) > 0 ? std::atoi(count) : 100000;
}();

// A folder of empty files named photo_0.jpg, photo_1.jpg, ..., with the user's home (and
// so the settings file and the journals of the runs) in a temporary folder of its own.
class TPhotoFolder {
public:
    TPhotoFolder() {
        qputenv("HOME", QFile::encodeName(FHome.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(FHome.filePath(".config")));
        qputenv("XDG_STATE_HOME", QFile::encodeName(FHome.filePath(".local/state")));
        for (int i = 0; i < kEntries; ++i) {
            FFolder.AddFile("photo_" + std::to_string(i) + ".jpg");
        }
    }

    const std::string& Path() const { return FFolder.Path(); }

private:
    QTemporaryDir FHome;
    TBenchFolder FFolder;
};

TPhotoFolder& Folder() {
    static TPhotoFolder folder;
    return folder;
}

// The window shown on the folder with every entry selected.
class TBenchWindow {
public:
    TBenchWindow() {
        // The work timed here is on a whole list: each refill waits for its scan to end.
        TFormQuorvel::SetFirstListWait(std::chrono::minutes(1));
        FWindow.show();
        FWindow.ChangeDirectory(Folder().Path());
        FireTimer(FWindow, "TmrFiles");
        Control<QAction>(FWindow, "ActSelectAll1")->trigger();
        Control<QTimer>(FWindow, "TmrPreviews")->stop();
    }

    TFormQuorvel& Get() { return FWindow; }

    // Name rules that alternate between adding "x" in front and taking it off again.
    void NextRules(int turn) {
        Control<QComboBox>(FWindow, "cbbNameMode")
            ->setCurrentIndex(turn % 2 == 0 ? 1 : 7); // Prefix, Left Trim
        Control<QLineEdit>(FWindow, "edNameValueStr")->setText(QStringLiteral("x"));
        Control<TSpinEdit>(FWindow, "edNameValueInt")->SetValue(1);
        Control<QTimer>(FWindow, "TmrPreviews")->stop();
    }

    // Rules that change every preview from one pass to the next.
    void NextPreviewRules(int turn) {
        Control<QComboBox>(FWindow, "cbbNameMode")->setCurrentIndex(1);
        Control<QLineEdit>(FWindow, "edNameValueStr")
            ->setText(turn % 2 == 0 ? QStringLiteral("x") : QStringLiteral("y"));
        Control<QTimer>(FWindow, "TmrPreviews")->stop();
    }

private:
    TFormQuorvel FWindow;
};

void BM_WindowPreviewPass(benchmark::State& state) {
    TBenchWindow window;
    int turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        window.NextPreviewRules(turn++);
        state.ResumeTiming();
        FireTimer(window.Get(), "TmrPreviews");
        QApplication::processEvents(); // draws the list
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

void BM_RuleEnginePreviewPass(benchmark::State& state) {
    TBenchWindow window;
    TListEntries entries = window.Get().ListModel().Entries();
    int turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        window.NextPreviewRules(turn++);
        const TRuleSet rules = window.Get().RuleSet();
        state.ResumeTiming();
        benchmark::DoNotOptimize(UpdatePreviews(entries, rules));
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

// The rename plan that the window's pass ends with, alone on the entries of a pass.
void BM_RenamePlanAlone(benchmark::State& state) {
    TBenchWindow window;
    window.NextPreviewRules(0);
    FireTimer(window.Get(), "TmrPreviews");
    const TListEntries& entries = window.Get().ListModel().Entries();
    const TUnlistedNames unlisted;
    const std::size_t nameLimit = NameLengthLimit(Folder().Path());
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlanRenames(entries, unlisted, nameLimit));
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

// The longest time between two ticks of a 10 ms timer on the window's thread while it runs:
// in all, and between two ticks that both came while the progress bar showed, that is while
// the renames went on. Beside it, how long Process took to start the run (the question
// answered at once), which the window's thread spends on the checks before a run.
class TTickGaps {
public:
    explicit TTickGaps(const QWidget& progressBar) {
        FTimer.setInterval(10);
        QObject::connect(&FTimer, &QTimer::timeout, [this, &progressBar] {
            const qint64 gap = FSinceTick.restart();
            FLongest = std::max(FLongest, gap);
            const bool showing = progressBar.isVisible();
            if (showing && FShowedBefore) {
                FLongestWhileRenaming = std::max(FLongestWhileRenaming, gap);
            }
            FShowedBefore = showing;
        });
        FSinceTick.start();
        FTimer.start();
    }

    qint64 Longest() const { return FLongest; }
    qint64 LongestWhileRenaming() const { return FLongestWhileRenaming; }

private:
    QTimer FTimer;
    QElapsedTimer FSinceTick;
    qint64 FLongest = 0;
    qint64 FLongestWhileRenaming = 0;
    bool FShowedBefore = false;
};

void BM_WindowRenameRun(benchmark::State& state) {
    TBenchWindow window;
    const TMessageBoxAnswerer yes([](const TMessageBoxRequest&) { return QMessageBox::Yes; });
    int turn = 0;
    qint64 longestGap = 0;
    qint64 longestGapWhileRenaming = 0;
    qint64 untilStarted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        window.NextRules(turn++);
        FireTimer(window.Get(), "TmrPreviews");
        AwaitIdle(); // the window offers Process
        state.ResumeTiming();
        const TTickGaps gaps(*Control<QWidget>(window.Get(), "ProgressBar1"));
        QElapsedTimer started;
        started.start();
        Control<QAction>(window.Get(), "ActProcess")->trigger();
        untilStarted = std::max(untilStarted, started.elapsed());
        while (window.Get().Busy()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        longestGap = std::max(longestGap, gaps.Longest());
        longestGapWhileRenaming = std::max(longestGapWhileRenaming, gaps.LongestWhileRenaming());
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
    state.counters["longest_tick_gap_ms"] = static_cast<double>(longestGap);
    state.counters["while_renaming_ms"] = static_cast<double>(longestGapWhileRenaming);
    state.counters["until_started_ms"] = static_cast<double>(untilStarted);
}

void BM_RenameSelectedAlone(benchmark::State& state) {
    TBenchWindow window;
    const TRunProgress nothing = [](std::size_t) { return true; };
    TRunEnvironment environment;
    environment.JournalFolder = JournalFolder();
    int turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        window.NextRules(turn++);
        FireTimer(window.Get(), "TmrPreviews");
        TListEntries entries = window.Get().ListModel().Entries();
        state.ResumeTiming();
        RenameSelected(entries, Folder().Path(), false, nothing, environment);
        state.PauseTiming();
        FireTimer(window.Get(), "TmrFiles"); // the list as the folder now is, all selected again
        Control<QAction>(window.Get(), "ActSelectAll1")->trigger();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

} // namespace

BENCHMARK(BM_WindowPreviewPass)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RuleEnginePreviewPass)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenamePlanAlone)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowRenameRun)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenameSelectedAlone)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    Folder();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
