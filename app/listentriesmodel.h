#pragma once

#include "listing/listentry.h"
#include "listing/listorder.h"
#include "run/renameplan.h"

#include <QAbstractTableModel>
#include <QItemSelection>
#include <cstdint>
#include <functional>
#include <vector>

class TQtIconImageList;

// The file list's table over the listing's entries: Name (with the entry's icon), Preview,
// Size (right-aligned) and Modified. Names stay bytes in the entries and are decoded only
// to be shown. The model keeps the count of selected entries in step with their flags. A
// Preview that the rename plan cannot carry out is drawn in the error colour, with the
// reason as its tooltip and, for assistive technology, as its description.
class TListEntriesModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum TColumn { colName, colPreview, colSize, colModified, ColumnCount };

    TListEntriesModel(const TQtIconImageList& images, QObject* parent);

    const TListEntries& Entries() const { return FEntries; }
    // For passes that rewrite texts in place; they report what they changed through
    // EntriesChanged.
    TListEntries& Entries() { return FEntries; }

    // Replaces the entries in one model reset. The fill may throw; the reset ends and the
    // selected count is recounted on every path.
    void Refill(const std::function<void(TListEntries&)>& fill);
    // Changes with every refill, so that a pass over the entries can tell for certain
    // that the entries it began with were replaced, even by entries of the same names.
    std::uint64_t Generation() const { return FGeneration; }

    // Sorts the entries in one layout change; the row given (-1 for none) follows its
    // entry, and its new position is returned. Views' selections must be cleared before,
    // since their rows do not follow; SelectionOfEntries gives them back afterwards.
    int Sort(const TListOrder& order, int followedRow);

    // The texts of the rows first to last changed.
    void EntriesChanged(std::size_t first, std::size_t last);

    // The conflicts of the rows in their current order, as the rename plan gives them; the
    // rows whose conflict changed are redrawn. A refill clears them.
    void SetConflicts(std::vector<TRenameConflict> conflicts);
    TRenameConflict Conflict(int row) const;

    void SetSelected(int first, int last, bool selected);
    void SelectAll();
    int SelectedCount() const { return FSelectedCount; }
    // The selected entries as ranges of whole rows.
    QItemSelection SelectionOfEntries() const;

    void SetHeaderCaptions(const THeaderCaptions& captions);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void CountSelected();

    const TQtIconImageList& FImages;
    TListEntries FEntries;
    std::vector<TRenameConflict> FConflicts;
    int FSelectedCount = 0;
    std::uint64_t FGeneration = 0;
    QString FHeaderCaptions[ColumnCount];
};
