#pragma once

#include "app/entryicons.h"
#include "listing/listentry.h"
#include "listing/listorder.h"
#include "renamer/renamerobserver.h"
#include "run/renameplan.h"

#include <QAbstractTableModel>
#include <QItemSelection>
#include <utility>
#include <vector>

class TFolderRenamer;

// The file list's table over the folder renamer's entries: Name (with its icon; in a list of
// a folder tree the entry's path relative to the folder),
// Preview, Size (right-aligned) and Modified. Names stay bytes in the entries and are
// decoded only to be shown. It follows the renamer as its observer: a refill resets the
// table, a sort changes its layout, a preview pass and a new plan redraw the rows they
// changed. A Preview that the rename plan cannot carry out is drawn in the error colour,
// with the reason as its tooltip and, for assistive technology, as its description; the
// second listing of a name, which the run leaves to the first, is drawn greyed with the
// same kind of note. Under "Pattern" a Preview that waits for the values of its file is
// dimmed, one whose file lacks a value is an error with the renamer's reason, and the
// others tell where their dates came from. A Preview given by hand is drawn in italics and
// says so in its tooltip. Under a folder renamed too, the Preview's tooltip ends with the
// entry's new path. A Preview is the one cell the user can edit, except during a run.
class TListEntriesModel : public QAbstractTableModel, public TRenamerObserver {
    Q_OBJECT

public:
    enum TColumn { colName, colPreview, colSize, colModified, ColumnCount };

    // The model observes the renamer from now on; the renamer must outlive it.
    TListEntriesModel(TFolderRenamer& renamer, QObject* parent);
    ~TListEntriesModel() override;

    const TListEntries& Entries() const;

    TRenameConflict Conflict(int row) const;

    void SetSelected(int first, int last, bool selected);
    void SelectAll();
    int SelectedCount() const;
    // The selected entries as ranges of whole rows.
    QItemSelection SelectionOfEntries() const;

    void SetHeaderCaptions(const THeaderCaptions& captions);

    // How many times the list was refilled, so that a wait can tell that its entries went.
    std::size_t Refills() const { return FRefills; }
    // How many times the entries changed places, so that a view can put its selection back.
    std::size_t Reorders() const { return FReorders; }
    // How many entries runs renamed since the last call.
    std::size_t TakeRenamedCount() { return std::exchange(FRenamed, 0); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // A Preview edited to a name it does not already hold becomes that entry's name by hand.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // An entry got its name by hand, and with it was selected.
    void EditedByHand();

private:
    void ListAboutToRefill() override;
    void ListRefilled() override;
    void RowsAboutToBeAppended(std::size_t first, std::size_t last) override;
    void RowsAppended() override;
    void DetailsChanged(std::size_t first, std::size_t last) override;
    void OrderAboutToChange() override;
    void OrderChanged(std::optional<std::size_t> followedRow,
                      std::optional<std::size_t> newRow) override;
    void PreviewsChanged(const TChangedRows& rows) override;
    void PlanChanged() override;
    void EntryRenamed(std::size_t row, std::string_view oldName) override;
    QVariant PreviewColor(int row) const;
    QVariant PreviewNote(int row) const;

    TEntryIcons FIcons;
    TFolderRenamer& FRenamer;
    // The conflicts the list shows, kept to redraw only the rows whose conflict changes.
    std::vector<TRenameConflict> FConflicts;
    QString FHeaderCaptions[ColumnCount];
    std::size_t FRefills = 0;
    std::size_t FReorders = 0;
    std::size_t FRenamed = 0;
    // Where a path shown in the Name column is made, so that showing it allocates no more.
    mutable std::string FPathBuffer;
};
