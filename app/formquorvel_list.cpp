#include "app/foldercontrols.h"
#include "app/formquorvel.h"
#include "app/listentriesmodel.h"
#include "app/ruleboxes.h"
#include "app/treelookcontrols.h"
#include "renamer/folderrenamer.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimer>

namespace {

// How long one tick of the listing gives the list at most, so that typing, scrolling and a
// folder change wait no longer.
constexpr std::chrono::milliseconds ListingTickBudget(20);

} // namespace

// A change made while the window enters a folder from code asks no refill of its own: the
// window asks one when it is done.
void TFormQuorvel::edFileMasksChange() {
    if (!FFolderControls->ChangesHeld()) {
        ScheduleRefill();
    }
}

void TFormQuorvel::cbIncludeSubFoldersClick() {
    FRenamer->SetLook(FTreeLook->Look());
    ScheduleRefill();
}

// The renamer has a folder once the list was filled (by the masks or with entries given).
void TFormQuorvel::ScheduleRefill() {
    TmrFiles->start(FRenamer->Folder().empty() ? std::chrono::milliseconds(0) : FChangeDelay);
}

void TFormQuorvel::TmrFilesTimer() {
    Refill();
}

// The refill: every entry new and unselected, in the order of the sort key; the entries given
// stay the ones listed. The folder is scanned on a thread of its own. A scan that ends
// within the first wait shows in one model reset; a longer one shows the names it has read,
// then every name, then the sizes, dates and icons as they come, under the wait cursor, and
// the list takes its order when it is complete.
void TFormQuorvel::Refill() {
    TmrFiles->stop();
    FRunReport.clear();
    const std::string folder = FFolderControls->Folder();
    std::size_t droppedHandEdits = 0;
    if (FKeptMasks) {
        const auto& given = FRenamer->GivenNames();
        droppedHandEdits = FRenamer->StartRefillWith(folder, {given.begin(), given.end()});
    } else {
        droppedHandEdits = FRenamer->StartRefill(
            folder, QFile::encodeName(FFolderControls->Masks()).toStdString());
    }
    if (!FListingCursor) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        FListingCursor = true;
    }
    FRenamer->AwaitScan(FFirstListWait);
    TmrListingTimer();
    TellHandEditsDropped(droppedHandEdits);
}

void TFormQuorvel::TmrListingTimer() {
    const std::size_t refills = FListModel->Refills();
    const std::size_t reorders = FListModel->Reorders();
    // The wait cursor goes with the listing, also when taking from the scan fails.
    const auto cursor = qScopeGuard([this] {
        if (!FRenamer->Listing() && std::exchange(FListingCursor, false)) {
            QApplication::restoreOverrideCursor();
        }
    });
    if (FRenamer->TakeListed(ListingTickBudget)) {
        // The entries by name keep what was selected among the first names, and entries
        // moving into the list's order take their selection with them.
        const bool moved = FListModel->Refills() != refills || FListModel->Reorders() != reorders;
        if (moved && FListModel->SelectedCount() > 0) {
            EntriesToSelection();
        }
        TmrListing->start();
        return;
    }
    // The list took its order: the view selects what the entries say.
    EntriesToSelection();
    FollowReading();
}

void TFormQuorvel::SetFirstListWait(std::chrono::milliseconds wait) {
    FFirstListWait = wait;
}

void TFormQuorvel::SetChangeDelay(std::chrono::milliseconds delay) {
    FChangeDelay = delay;
}

void TFormQuorvel::SetWorkStepHook(TWorkStepHook hook) {
    FWorkStepHook = std::move(hook);
}

bool TFormQuorvel::Busy() const {
    return FProcessing || TmrFiles->isActive() || TmrListing->isActive() || FRenamer->Listing() ||
           TmrPreviews->isActive() || TmrValues->isActive() || FRenamer->Reading();
}

void TFormQuorvel::lvFilesColumnClick(int column) {
    const TColumnClick click =
        ClickColumn(FRenamer->SortKey(), column, FRuleBoxes->cbbNumberMode->currentIndex() > 0);
    if (!click.Changed) {
        return;
    }
    FListModel->SetHeaderCaptions(click.Captions);
    SortFileList(click.Key);
    if (click.RequestPreview) {
        SchedulePreview();
    }
}

int TFormQuorvel::SortKey() const {
    return FRenamer->SortKey();
}

// Sorts the entries by the key, which becomes the sort key, in one layout change. The view's
// selection is taken down before and put back from the entries' flags after, by ranges; the focused
// entry stays focused. The same entries stay selected, so the selection reports no change: the
// layout change redraws the list anyway. The renamer plans again, as the plan's conflicts
// belong to rows.
void TFormQuorvel::SortFileList(int key) {
    QItemSelectionModel* selection = lvFiles->selectionModel();
    {
        const QSignalBlocker quiet(selection);
        selection->clearSelection();
    }
    const int focused = lvFiles->currentIndex().row();
    FRenamer->Sort(key, focused >= 0 ? std::optional<std::size_t>(focused) : std::nullopt);
    const QSignalBlocker quiet(selection);
    selection->select(FListModel->SelectionOfEntries(), QItemSelectionModel::Select);
}

void TFormQuorvel::ActSelectAll1Execute() {
    SelectAll();
}

void TFormQuorvel::SelectAll() {
    if (FListModel->rowCount() == 0) {
        return;
    }
    FListModel->SelectAll();
    EntriesToSelection();
    SchedulePreview();
}

// Leaves every entry in conflict out of the selection, with the values of a template read
// first. Leaving an entry out can put another in conflict (the name it was to take stays
// taken), so the rest is previewed again and the step repeated until no selected entry is
// in conflict. Entries that are listed twice are no conflict and stay selected.
void TFormQuorvel::ActDeselectConflicts1Execute() {
    if (FProcessing) {
        return;
    }
    AwaitListAndValues([this] { DeselectConflictsAgain(false); });
}

// One step of leaving the entries in conflict out, with the values read; the view takes the
// selection once no step leaves out more, or the wait for the values ends otherwise.
void TFormQuorvel::DeselectConflictsAgain(bool changed) {
    if (DeselectConflicts()) {
        Preview();
        AwaitValues([this] { DeselectConflictsAgain(true); }, [this] { EntriesToSelection(); });
    } else if (changed) {
        EntriesToSelection();
    }
}

// Takes the selected entries in conflict by the plan last made out of the selection; false
// when there were none.
bool TFormQuorvel::DeselectConflicts() {
    const TListEntries& entries = FRenamer->Entries();
    bool any = false;
    for (std::size_t row = 0; row < entries.size(); ++row) {
        if (entries[row].Selected && IsConflict(FRenamer->Conflict(row))) {
            FListModel->SetSelected(static_cast<int>(row), static_cast<int>(row), false);
            any = true;
        }
    }
    return any;
}

// The view's selection as the entries' flags, by the ranges the view reports changed.
void TFormQuorvel::SelectionToEntries(const QItemSelection& selected,
                                      const QItemSelection& deselected) {
    if (FShowingSelection) {
        return;
    }
    for (const QItemSelectionRange& range : deselected) {
        FListModel->SetSelected(range.top(), range.bottom(), false);
    }
    for (const QItemSelectionRange& range : selected) {
        FListModel->SetSelected(range.top(), range.bottom(), true);
    }
    SchedulePreview();
}

// The entries' flags as the view's selection, replacing what the view showed.
void TFormQuorvel::EntriesToSelection() {
    const QScopedValueRollback showing(FShowingSelection, true);
    lvFiles->selectionModel()->select(FListModel->SelectionOfEntries(),
                                      QItemSelectionModel::ClearAndSelect);
}
