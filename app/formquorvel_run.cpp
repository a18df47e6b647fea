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

namespace {

// The progress bar is drawn at most this often during a run (about 30 times a second).
constexpr qint64 ProgressInterval = 33;

} // namespace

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
    QElapsedTimer sinceProgressDrawn;
    sinceProgressDrawn.start();
    const TRunEnvironment environment{.Clock = SystemClock(), .Locale = FLocale};
    try {
        ::RenameSelected(
            entries, DirectoryListBox1->Directory(), cbSetDateToNow->isChecked(),
            [&](std::size_t position) {
                return AfterRenamedEntry(position, generation, sinceProgressDrawn);
            },
            environment);
    } catch (...) {
        HideProgress();
        throw;
    }
    HideProgress();
}

// After each entry: the progress, drawn at most about 30 times a second and always at the
// last entry, then the events that came in meanwhile, handled once. The run goes on while
// nobody cancelled it and the list was not refilled meanwhile.
bool TFormQuorvel::AfterRenamedEntry(std::size_t position, std::uint64_t generation,
                                     QElapsedTimer& sinceProgressDrawn) {
    if (position == FListModel->Entries().size() ||
        sinceProgressDrawn.hasExpired(ProgressInterval)) {
        SetProgress(static_cast<int>(position), 0);
        sinceProgressDrawn.restart();
    }
    QCoreApplication::processEvents();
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
