#pragma once

#include "listing/listlocale.h"
#include "run/runhistory.h"

#include <QAbstractTableModel>
#include <vector>

// The runs of the journal folder as the Undo History dialog lists them, one a row: when it
// ran, its folder, how many entries it renamed and its state with how it ended ("cancelled
// after 54,929 of 200,000").
class TRunHistoryModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum TColumn { colWhen, colFolder, colEntries, colState, ColumnCount };

    TRunHistoryModel(const TListLocale& locale, QObject* parent);

    // Lists the runs, newest first, in place of those listed before.
    void SetRuns(std::vector<TRunRecord> runs);
    const TRunRecord& Run(int row) const { return FRuns[static_cast<std::size_t>(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString Text(const TRunRecord& run, int column) const;

    TListLocale FLocale;
    std::vector<TRunRecord> FRuns;
};
