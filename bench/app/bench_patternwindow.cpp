#include "app/formquorvel.h"
#include "app/listentriesmodel.h"
#include "bench/support/benchfolder.h"
#include "renamer/folderrenamer.h"
#include "tests/app/windowcontrol.h"
#include "tests/media/mediafixtures.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

// The window offscreen on a folder of 10,000 small photos with EXIF dates, all selected,
// as the name mode "Pattern" with "{date}" is chosen: the longest gap between two ticks of
// a 10 ms timer while the photos are read (the window's own preview pass included), and
// the time from the pass to every Preview filled in. Each run is a fresh window, so that
// nothing comes from the cache of the run before; the page cache is warm. Each figure is the
// median of three runs.

namespace {

constexpr int Photos = 10000;
constexpr int Repetitions = 3;
constexpr int TickInterval = 10;
// The date every photo is made with; each copy is given its own day in its place.
const std::string TakenDate = "2024:07:01 14:03:22";

// The photos, each taken on its own day, so that every new name differs.
void AddPhotos(const TBenchFolder& folder) {
    const std::string first = folder.Path() + "/first.jpg";
    { std::ofstream(first, std::ios::binary) << MinimalJpeg(); }
    WriteExif(first, {{"Exif.Photo.DateTimeOriginal", TakenDate}});
    const std::string photo = ReadFileBytes(first);
    std::remove(first.c_str());
    const std::size_t dateAt = photo.find(TakenDate);
    for (int i = 0; i < Photos; ++i) {
        std::string copy = photo;
        const std::string day =
            QDate(1990, 1, 1).addDays(i).toString(QStringLiteral("yyyy:MM:dd")).toStdString();
        copy.replace(dateAt, day.size(), day);
        std::ofstream(folder.Path() + "/IMG_" + std::to_string(i) + ".jpg", std::ios::binary)
            << copy;
    }
}

struct TReadingFigures {
    double LongestGapMs = 0;
    double FilledMs = 0;
};

// One run: a fresh window on the folder with every entry selected, then the pass under
// "{date}" from the event loop and the loop left running until the reading is over.
TReadingFigures MeasureOnce(const std::string& folder) {
    // The reading is timed on a whole list: the refill waits for its scan to end.
    TFormQuorvel::SetFirstListWait(std::chrono::minutes(1));
    TFormQuorvel form;
    form.show();
    form.ChangeDirectory(folder);
    FireTimer(form, "TmrFiles");
    Control<QAction>(form, "ActSelectAll1")->trigger();
    Control<QComboBox>(form, "cbbNameMode")->setCurrentIndex(15);
    Control<QLineEdit>(form, "edNameValueStr")->setText(QStringLiteral("{date}"));
    Control<QTimer>(form, "TmrPreviews")->stop();
    QApplication::processEvents();

    TReadingFigures figures;
    QElapsedTimer clock;
    qint64 lastTick = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        figures.LongestGapMs =
            std::max(figures.LongestGapMs, static_cast<double>(now - lastTick) / 1e6);
        lastTick = now;
    });
    QTimer* values = Control<QTimer>(form, "TmrValues");
    QEventLoop loop;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!values->isActive()) {
            figures.FilledMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            loop.quit();
        }
    });
    QTimer::singleShot(0, [&] {
        clock.start();
        ticker.start(TickInterval);
        FireTimer(form, "TmrPreviews");
        watch.start(1);
    });
    loop.exec();
    const TListEntries& entries = form.ListModel().Entries();
    const auto filled = std::count_if(entries.begin(), entries.end(), [](const TListEntry& entry) {
        return entry.PreviewState == psRuled && entry.Preview != entry.Name;
    });
    if (filled != Photos) {
        std::printf("  only %ld of %d Previews filled in\n", static_cast<long>(filled), Photos);
    }
    return figures;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    const TBenchFolder folder;
    AddPhotos(folder);
    std::vector<double> gaps;
    std::vector<double> filled;
    for (int run = 0; run < Repetitions; ++run) {
        const TReadingFigures figures = MeasureOnce(folder.Path());
        gaps.push_back(figures.LongestGapMs);
        filled.push_back(figures.FilledMs);
    }
    std::printf("%d photos, \"{date}\", all selected\n", Photos);
    std::printf("  %-40s %9.1f ms\n", "longest gap between 10 ms ticks", Median(gaps));
    std::printf("  %-40s %9.1f ms\n", "pass to every Preview filled in", Median(filled));
    return 0;
}
