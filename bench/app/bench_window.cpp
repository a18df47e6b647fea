#include "app/directorylistbox.h"
#include "app/formquorvel.h"
#include "app/listentriesmodel.h"
#include "bench/support/benchfolder.h"
#include "listing/filelist.h"
#include "tests/app/windowcontrol.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <malloc.h>
#include <string>
#include <unistd.h>
#include <vector>

// The window driven offscreen on folders of 10,000 and 100,000 files and, side by side, as
// many as the first argument says (1,000,000 for one): the refill from the timer to the
// first rows and to the last row drawn, beside the listing library's own scan of the same
// folder, with the longest the window kept a 10 ms timer waiting meanwhile;
// a sort by each column, Select All and a repaint while scrolling to the end, each with
// the list drawn; and the memory the process takes per listed entry. Then entering a folder
// of 100,000 sub-folders, to the folder list drawn. Each figure is the median of three runs.
// With --tree FOLDER instead, the recursive listing of the tree that bench_treescan made in
// FOLDER (1,000,000 files in 10,000 folders): "Include sub-folders" ticked, the refill from
// the timer to the first screenful and to the last row drawn, the longest gap of a 10 ms
// timer meanwhile, and the memory per entry.

namespace {

constexpr int Repetitions = 3;

const char* const Extensions[] = {".txt", ".jpg",    ".pdf", ".mp3", ".odt",
                                  ".png", ".tar.gz", ".csv", "",     ".sh"};

// A folder of files with varied names, sizes and dates.
void AddFiles(const TBenchFolder& folder, int count) {
    for (int i = 0; i < count; ++i) {
        folder.AddFile("File_" + std::to_string((static_cast<std::int64_t>(i) * 7919) % count) +
                           Extensions[i % std::size(Extensions)],
                       (i * 104729LL) % 5000000, 1500000000 + i * 3181L % 300000000);
    }
}

// The median time of the step, each run after an untimed preparation.
double MedianMs(const std::function<void()>& prepare, const std::function<void()>& step) {
    std::vector<double> times;
    for (int i = 0; i < Repetitions; ++i) {
        prepare();
        QElapsedTimer clock;
        clock.start();
        step();
        times.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[Repetitions / 2];
}

// The process's peak resident memory since the last ResetPeakResident, in bytes.
long PeakResidentBytes() {
    long kibibytes = 0;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status) != nullptr) {
            if (std::sscanf(line, "VmHWM: %ld kB", &kibibytes) == 1) {
                break;
            }
        }
        std::fclose(status);
    }
    return kibibytes * 1024;
}

void ResetPeakResident() {
    if (std::FILE* clear = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", clear);
        std::fclose(clear);
    }
}

// One refill of a folder as the user sees it: from the timer fired to the first rows drawn,
// to the last row drawn and the list complete; the longest gap between two ticks of a 10 ms
// timer meanwhile, which is the longest the window kept typing and scrolling waiting; and
// the peak resident memory during it.
struct TRefillTimes {
    double FirstRows = 0;
    double Complete = 0;
    double LongestGap = 0;
    long PeakResident = 0;
};

// The median of one figure over the refills.
template <typename TFigure>
double MedianOf(const std::vector<TRefillTimes>& refills, TFigure TRefillTimes::*figure) {
    std::vector<double> values;
    for (const TRefillTimes& times : refills) {
        values.push_back(static_cast<double>(times.*figure));
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

TRefillTimes TimeRefill(TFormQuorvel& form, const std::function<void()>& drawn) {
    const QTimer* listing = Control<QTimer>(form, "TmrListing");
    TRefillTimes times;
    QElapsedTimer clock;
    QTimer ticker;
    ticker.setInterval(10);
    qint64 lastTick = 0;
    const auto tick = [&] {
        const qint64 now = clock.nsecsElapsed();
        times.LongestGap = std::max(times.LongestGap, static_cast<double>(now - lastTick) / 1e6);
        lastTick = now;
    };
    QObject::connect(&ticker, &QTimer::timeout, tick);
    ResetPeakResident();
    clock.start();
    ticker.start();
    FireTimer(form, "TmrFiles");
    drawn();
    times.FirstRows = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    while (listing->isActive()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    drawn();
    times.Complete = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    tick();
    times.PeakResident = PeakResidentBytes();
    return times;
}

long ResidentBytes() {
    long pages = 0;
    long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

int ColumnOf(int key) {
    return (key < 0 ? -key : key) - 1;
}

// A click on the column's header, as the header reports it.
void ClickColumn(TFormQuorvel& form, int column) {
    emit Control<QTableView>(form, "lvFiles")->horizontalHeader()->sectionClicked(column);
}

// Clicks the key's column until the list is sorted by that key.
void ReachKey(TFormQuorvel& form, int key) {
    while (form.SortKey() != key) {
        ClickColumn(form, ColumnOf(key));
    }
}

void Measure(TFormQuorvel& form, int count, const TBenchFolder& emptyFolder) {
    const TBenchFolder folder;
    AddFiles(folder, count);
    QTableView* list = Control<QTableView>(form, "lvFiles");
    const auto drawn = [list] { list->viewport()->repaint(); };
    const auto show = [](const char* what, double ms) {
        std::printf("  %-34s %9.1f ms\n", what, ms);
    };
    std::printf("%d files\n", count);

    // The refills are timed in the order by name, as the window starts.
    ReachKey(form, 1);
    const long before = ResidentBytes();
    Control<TDirectoryListBox>(form, "DirectoryListBox1")->SetDirectory(folder.Path());
    const long firstPeak = TimeRefill(form, drawn).PeakResident;
    const long after = ResidentBytes();
    const int entries = form.ListModel().rowCount();

    const double scan = MedianMs([] {},
                                 [&] {
                                     TListEntries scanned;
                                     FillFileList(scanned, folder.Path(), "", ReadListLocale());
                                 });
    std::vector<TRefillTimes> refills;
    for (int i = 0; i < Repetitions; ++i) {
        refills.push_back(TimeRefill(form, drawn));
    }
    const auto median = [&refills](auto TRefillTimes::*figure) {
        return MedianOf(refills, figure);
    };
    const double refill = median(&TRefillTimes::Complete);
    const double peakResident = median(&TRefillTimes::PeakResident);
    show("scan by the listing library", scan);
    show("refill, timer to first rows drawn", median(&TRefillTimes::FirstRows));
    show("refill, timer to last row drawn", refill);
    std::printf("  %-34s %9.2f\n", "refill / scan", refill / scan);
    show("refill, longest 10 ms timer gap", median(&TRefillTimes::LongestGap));
    // A list in the order of sizes takes it once it is complete.
    ReachKey(form, 3);
    refills.clear();
    for (int i = 0; i < Repetitions; ++i) {
        refills.push_back(TimeRefill(form, drawn));
    }
    show("refill by Size +, longest gap", median(&TRefillTimes::LongestGap));
    const double peakBySize = median(&TRefillTimes::PeakResident);
    const struct {
        const char* Name;
        int Key;
    } sorts[] = {{"sort Name -", -1}, {"sort Name +", 1},     {"sort Size +", 3},
                 {"sort Size -", -3}, {"sort Modified +", 4}, {"sort Modified -", -4}};
    for (const auto& sort : sorts) {
        // Timed from the key from which one click on the column gives the key measured.
        const int from = sort.Key < 0 ? -sort.Key : (sort.Key == 1 ? -1 : 1);
        show(sort.Name, MedianMs([&] { ReachKey(form, from); },
                                 [&] {
                                     ClickColumn(form, ColumnOf(sort.Key));
                                     drawn();
                                 }));
    }
    show("Select All", MedianMs(
                           [&] {
                               list->clearSelection();
                               drawn();
                           },
                           [&] {
                               Control<QAction>(form, "ActSelectAll1")->trigger();
                               drawn();
                           }));
    show("sort Size + with all selected", MedianMs(
                                              [&] {
                                                  ReachKey(form, 1);
                                                  drawn();
                                              },
                                              [&] {
                                                  ClickColumn(form, 2);
                                                  drawn();
                                              }));
    show("scroll to the end, repainted",
         MedianMs(
             [&] {
                 list->scrollToTop();
                 drawn();
             },
             [&] {
                 list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
                 drawn();
             }));
    std::printf("  %-34s %9.0f bytes (%d entries)\n", "memory per entry",
                static_cast<double>(after - before) / entries, entries);
    // Each refill after the first frees the list before at its start: its peak above the
    // window's memory without a list, beside the list's own, and by entry beside 1.2 times
    // 160 bytes and the name's own bytes, the most a refill may take.
    std::printf("  %-34s %9.2f\n", "refill's peak / list's resident",
                (peakResident - static_cast<double>(before)) / static_cast<double>(after - before));
    double nameBytes = 0;
    for (const TListEntry& entry : form.ListModel().Entries()) {
        nameBytes += static_cast<double>(entry.Name.size());
    }
    const double allowed = 1.2 * (160 + nameBytes / entries);
    // The first refill comes from the empty folder; the others replace a list as large,
    // which a list under 65,536 entries keeps shown until the new one's first rows come.
    for (const auto& [what, peak] :
         {std::pair{"first refill's peak by entry", static_cast<double>(firstPeak)},
          std::pair{"refill's peak by entry", peakResident},
          std::pair{"refill by Size +, peak by entry", peakBySize}}) {
        std::printf("  %-34s %9.0f bytes (at most %.0f)\n", what,
                    (peak - static_cast<double>(before)) / entries, allowed);
    }
    Control<TDirectoryListBox>(form, "DirectoryListBox1")->SetDirectory(emptyFolder.Path());
    FireTimer(form, "TmrFiles");
}

// Lists a small folder and goes back to the empty one: the first rows drawn load what every
// list needs once (the file icons, the font's glyphs, the scan's thread and its memory), so
// that the figures by entry that follow leave these fixed costs apart.
void WarmUp(TFormQuorvel& form, const TBenchFolder& emptyFolder) {
    const TBenchFolder folder;
    AddFiles(folder, 100);
    QTableView* list = Control<QTableView>(form, "lvFiles");
    Control<TDirectoryListBox>(form, "DirectoryListBox1")->SetDirectory(folder.Path());
    TimeRefill(form, [list] { list->viewport()->repaint(); });
    Control<TDirectoryListBox>(form, "DirectoryListBox1")->SetDirectory(emptyFolder.Path());
    FireTimer(form, "TmrFiles");
}

// Enters a folder of sub-folders from the empty folder, timed to the folder list drawn.
void MeasureSubFolders(TFormQuorvel& form, int count, const TBenchFolder& emptyFolder) {
    const TBenchFolder folder;
    for (int i = 0; i < count; ++i) {
        folder.AddFolder("Folder_" + std::to_string((static_cast<std::int64_t>(i) * 7919) % count));
    }
    TDirectoryListBox* folderList = Control<TDirectoryListBox>(form, "DirectoryListBox1");
    QWidget* folders = folderList->viewport();
    std::printf("%d sub-folders\n", count);
    const double enter = MedianMs(
        [&] {
            folderList->SetDirectory(emptyFolder.Path());
            folders->repaint();
        },
        [&] {
            folderList->SetDirectory(folder.Path());
            folders->repaint();
        });
    std::printf("  %-34s %9.1f ms\n", "enter, to the folder list drawn", enter);
    folderList->SetDirectory(emptyFolder.Path());
}

// The recursive listing of the tree in the folder, after a warm-up refill of it.
void MeasureTree(TFormQuorvel& form, const std::string& root, const TBenchFolder& emptyFolder) {
    QTableView* list = Control<QTableView>(form, "lvFiles");
    const auto drawn = [list] { list->viewport()->repaint(); };
    Control<QCheckBox>(form, "cbIncludeSubFolders")->click();
    ReachKey(form, 1);
    const long before = ResidentBytes();
    Control<TDirectoryListBox>(form, "DirectoryListBox1")->SetDirectory(root);
    const TRefillTimes first = TimeRefill(form, drawn);
    const long after = ResidentBytes();
    const int entries = form.ListModel().rowCount();
    std::vector<TRefillTimes> refills;
    for (int i = 0; i < Repetitions; ++i) {
        refills.push_back(TimeRefill(form, drawn));
    }
    const auto median = [&refills](auto TRefillTimes::*figure) {
        return MedianOf(refills, figure);
    };
    double nameBytes = 0;
    for (const TListEntry& entry : form.ListModel().Entries()) {
        nameBytes += static_cast<double>(entry.Name.size());
    }
    std::printf("tree of %d entries at %s\n", entries, root.c_str());
    // The first refill comes from an empty list; the others drop a list as large first.
    std::printf("  %-34s %9.1f ms, longest gap %.1f ms\n", "first refill, to first screenful",
                first.FirstRows, first.LongestGap);
    std::printf("  %-34s %9.1f ms (goal 300)\n", "timer to first screenful drawn",
                median(&TRefillTimes::FirstRows));
    std::printf("  %-34s %9.1f ms\n", "timer to last row drawn", median(&TRefillTimes::Complete));
    std::printf("  %-34s %9.1f ms (goal under 50)\n", "longest 10 ms timer gap",
                median(&TRefillTimes::LongestGap));
    std::printf("  %-34s %9.0f bytes (names %.1f bytes; goal 160 + names + per folder)\n",
                "memory per entry", static_cast<double>(after - before) / entries,
                nameBytes / entries);
    std::printf("  %-34s %9.0f bytes\n", "refill's peak by entry",
                (median(&TRefillTimes::PeakResident) - static_cast<double>(before)) / entries);
    Control<TDirectoryListBox>(form, "DirectoryListBox1")->SetDirectory(emptyFolder.Path());
    FireTimer(form, "TmrFiles");
}

} // namespace

int main(int argc, char* argv[]) {
    // As the program sets it, so that freed lists go back to the system.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    TFormQuorvel form;
    form.show();
    const TBenchFolder emptyFolder;
    Control<TDirectoryListBox>(form, "DirectoryListBox1")->SetDirectory(emptyFolder.Path());
    FireTimer(form, "TmrFiles");
    QApplication::processEvents();
    if (argc > 2 && std::string(argv[1]) == "--tree") {
        if (access((std::string(argv[2]) + "/.made").c_str(), F_OK) != 0) {
            std::fprintf(stderr, "bench_window: make the tree first: bench_treescan %s\n", argv[2]);
            return 1;
        }
        WarmUp(form, emptyFolder);
        MeasureTree(form, argv[2], emptyFolder);
        return 0;
    }
    // The number of files of the larger folder: the first argument, 100,000 by default.
    const int largest = argc > 1 ? std::max(std::atoi(argv[1]), 1) : 100000;
    std::vector<int> counts{10000, 100000};
    if (largest != 100000) {
        counts.push_back(largest);
    }
    WarmUp(form, emptyFolder);
    for (const int count : counts) {
        Measure(form, count, emptyFolder);
    }
    MeasureSubFolders(form, 100000, emptyFolder);
    return 0;
}
