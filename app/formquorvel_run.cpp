#include "app/desktop.h"
#include "app/directorylistbox.h"
#include "app/formquorvel.h"
#include "app/listentriesmodel.h"
#include "app/messageboxes.h"
#include "run/renamerun.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <exception>

// The rename run behind Process, and closing the window, which a run holds back.

// How often a run shows its progress and lets the event loop run: the bar is drawn about 30
// times a second and at the last entry; events are handled after the first entry and then
// whenever 10 ms have passed, which keeps the window responsive and takes a cancel within
// moments, without an empty turn of the event loop after each of 100,000 quick renames.
struct TRunPace {
    static constexpr qint64 ProgressInterval = 33;
    static constexpr qint64 EventsInterval = 10;

    TRunPace() { Clock.start(); }

    // Whether the moment last marked lies at least the interval back, marking now if so.
    bool Due(qint64& last, qint64 interval) {
        const qint64 now = Clock.elapsed();
        if (now - last < interval) {
            return false;
        }
        last = now;
        return true;
    }

    QElapsedTimer Clock;
    qint64 ProgressDrawn = -ProgressInterval;
    qint64 EventsHandled = -EventsInterval;
};

// A press during a run cancels it; it arrives between two entries, through the event
// handling the run does after each. Otherwise the user confirms, and the run renames with
// the window locked. Whatever the run's outcome, the flag is cleared and the list sorted
// again before an error goes on to be shown.
void TFormQuorvel::ActProcessExecute() {
    if (FProcessing) {
        FProcessing = false;
        Desktop().Beep(TSound::Warning);
        return;
    }
    Desktop().Beep(TSound::Question);
    if (TMessageBoxes::Show(this, {.Icon = QMessageBox::Question,
                                   .Caption = windowTitle(),
                                   .Text = tr("Are you sure to rename selected files?"),
                                   .Buttons = QMessageBox::Yes | QMessageBox::No}) !=
        QMessageBox::Yes) {
        return;
    }
    FProcessing = true;
    std::exception_ptr failure;
    try {
        UpdateControls();
        RenameSelected();
        Desktop().Beep(TSound::Information);
    } catch (...) {
        failure = std::current_exception();
    }
    FProcessing = false;
    SortFileList();
    ShowRenamedSubFolders();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

// The run over the list. The progress bar counts every entry, selected or not, and is
// hidden on every path.
void TFormQuorvel::RenameSelected() {
    TListEntries& entries = FListModel->Entries();
    ShowProgress(static_cast<int>(entries.size()));
    const std::uint64_t generation = FListModel->Generation();
    TRunPace pace;
    const TRunEnvironment environment{
        .Clock = SystemClock(), .Locale = FLocale, .JournalFolder = {}, .AfterRename = {}};
    try {
        ::RenameSelected(
            entries, DirectoryListBox1->Directory(), cbSetDateToNow->isChecked(),
            [&](std::size_t position) { return AfterRenamedEntry(position, generation, pace); },
            environment);
    } catch (...) {
        HideProgress();
        throw;
    }
    HideProgress();
}

// After an entry: the progress, and the events that came in meanwhile, each when due. The
// run goes on while nobody cancelled it and the list was not refilled meanwhile.
bool TFormQuorvel::AfterRenamedEntry(std::size_t position, std::uint64_t generation,
                                     TRunPace& pace) {
    if (pace.Due(pace.ProgressDrawn, TRunPace::ProgressInterval) ||
        position == FListModel->Entries().size()) {
        SetProgress(static_cast<int>(position), 0);
    }
    if (pace.Due(pace.EventsHandled, TRunPace::EventsInterval)) {
        QCoreApplication::processEvents();
    }
    return FProcessing && FListModel->Generation() == generation;
}

// Sub-folders the run renamed show under their new names in the folder list too. Should
// the folder no longer be readable, the list stays as it was: the run's outcome matters
// more, and entering any folder reports the problem.
void TFormQuorvel::ShowRenamedSubFolders() noexcept {
    try {
        DirectoryListBox1->Refresh();
    } catch (const std::exception&) {
    }
}

bool TFormQuorvel::FormCloseQuery() {
    if (FProcessing) {
        Desktop().Beep(TSound::Error);
    }
    return !FProcessing;
}

void TFormQuorvel::FormClose() {
    SaveSettings();
}
