#include "app/directorylistbox.h"
#include "app/foldercontrols.h"
#include "app/formquorvel.h"
#include "app/listentriesmodel.h"
#include "app/ruleboxes.h"
#include "renamer/folderrenamer.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTimer>
#include <QTreeView>

namespace {

// Sets the application's cursor back to the default cursor when it ends, whatever
// cursors were set before.
class TWaitCursor {
public:
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() {
        while (QApplication::overrideCursor() != nullptr) {
            QApplication::restoreOverrideCursor();
        }
    }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

} // namespace

void TFormQuorvel::edFileMasksChange() {
    if (FFolderControls->DirectoryListBox1->Tag != 0) {
        return;
    }
    TmrFiles->start();
}

// The refill: every entry new and unselected, in the order of the sort key, in one model
// reset; the entries given stay the ones listed. The list is sorted and the cursor set back also
// when the scan fails.
void TFormQuorvel::TmrFilesTimer() {
    TmrFiles->stop();
    std::size_t droppedHandEdits = 0;
    {
        const TWaitCursor waitCursor;
        const std::string folder = FFolderControls->DirectoryListBox1->Directory();
        if (FKeptMasks) {
            const auto& given = FRenamer->GivenNames();
            droppedHandEdits = FRenamer->RefillWith(folder, {given.begin(), given.end()});
        } else {
            droppedHandEdits = FRenamer->Refill(
                folder, QFile::encodeName(FFolderControls->edFileMasks->text()).toStdString());
        }
    }
    TellHandEditsDropped(droppedHandEdits);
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
        edNameValueStrChange();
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
    if (FListModel->rowCount() == 0) {
        return;
    }
    FListModel->SelectAll();
    EntriesToSelection();
    lvFilesSelectItem();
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
    lvFilesSelectItem();
}

// The entries' flags as the view's selection, replacing what the view showed.
void TFormQuorvel::EntriesToSelection() {
    const QScopedValueRollback showing(FShowingSelection, true);
    lvFiles->selectionModel()->select(FListModel->SelectionOfEntries(),
                                      QItemSelectionModel::ClearAndSelect);
}
