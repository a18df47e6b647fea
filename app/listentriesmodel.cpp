#include "app/listentriesmodel.h"

#include "app/qticonimagelist.h"

#include <QBrush>
#include <QColor>
#include <QFile>
#include <algorithm>

namespace {

// The colour of a Preview that cannot be renamed to: a red that reads on the base colour
// as well as, as a highlight, under the highlighted text.
const QColor ErrorColor(0xC6, 0x28, 0x28);

QString ShownName(const std::string& name) {
    return QFile::decodeName(QByteArray::fromStdString(name));
}

// Changes the model's entries on every path, also when the change throws.
template <typename TEnd>
class TFinally {
public:
    explicit TFinally(TEnd end) : FEnd(std::move(end)) {}
    ~TFinally() { FEnd(); }
    TFinally(const TFinally&) = delete;
    TFinally& operator=(const TFinally&) = delete;

private:
    TEnd FEnd;
};

} // namespace

TListEntriesModel::TListEntriesModel(const TQtIconImageList& images, QObject* parent)
    : QAbstractTableModel(parent), FImages(images) {
    SetHeaderCaptions(HeaderCaptions(1));
}

void TListEntriesModel::Refill(const std::function<void(TListEntries&)>& fill) {
    beginResetModel();
    ++FGeneration;
    const TFinally end([this] {
        CountSelected();
        endResetModel();
    });
    FConflicts.clear();
    fill(FEntries);
}

int TListEntriesModel::Sort(const TListOrder& order, int followedRow) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    int newRow = -1;
    if (followedRow >= 0 && followedRow < rowCount()) {
        // The sort is stable: the followed entry stays the same one among those that
        // compare equal to it, which lets it be found again without a second list.
        const TListEntry followed = FEntries[static_cast<std::size_t>(followedRow)];
        const auto equal = [&](const TListEntry& entry) {
            return lvFilesCompare(entry, followed, order) == 0;
        };
        const auto before = std::count_if(FEntries.begin(), FEntries.begin() + followedRow, equal);
        AlphaSort(FEntries, order);
        const auto first =
            std::partition_point(FEntries.begin(), FEntries.end(), [&](const TListEntry& entry) {
                return lvFilesCompare(entry, followed, order) < 0;
            });
        newRow = static_cast<int>(first - FEntries.begin() + before);
    } else {
        AlphaSort(FEntries, order);
    }
    QModelIndexList from;
    QModelIndexList to;
    for (const QModelIndex& index : persistentIndexList()) {
        if (index.row() == followedRow) {
            from.append(index);
            to.append(this->index(newRow, index.column()));
        }
    }
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    return newRow;
}

void TListEntriesModel::EntriesChanged(std::size_t first, std::size_t last) {
    emit dataChanged(index(static_cast<int>(first), 0),
                     index(static_cast<int>(last), ColumnCount - 1));
}

void TListEntriesModel::SetConflicts(std::vector<TRenameConflict> conflicts) {
    conflicts.resize(FEntries.size(), rcNone);
    FConflicts.resize(FEntries.size(), rcNone);
    const auto first = std::mismatch(conflicts.begin(), conflicts.end(), FConflicts.begin());
    if (first.first == conflicts.end()) {
        return;
    }
    const auto last = std::mismatch(conflicts.rbegin(), conflicts.rend(), FConflicts.rbegin());
    const int firstRow = static_cast<int>(first.first - conflicts.begin());
    const int lastRow = static_cast<int>(conflicts.rend() - last.first) - 1;
    FConflicts = std::move(conflicts);
    emit dataChanged(index(firstRow, colPreview), index(lastRow, colPreview),
                     {Qt::ForegroundRole, Qt::ToolTipRole, Qt::AccessibleDescriptionRole});
}

TRenameConflict TListEntriesModel::Conflict(int row) const {
    return row >= 0 && static_cast<std::size_t>(row) < FConflicts.size()
               ? FConflicts[static_cast<std::size_t>(row)]
               : rcNone;
}

void TListEntriesModel::SetSelected(int first, int last, bool selected) {
    for (int row = std::max(first, 0); row <= last && row < rowCount(); ++row) {
        TListEntry& entry = FEntries[static_cast<std::size_t>(row)];
        if (entry.Selected != selected) {
            entry.Selected = selected;
            FSelectedCount += selected ? 1 : -1;
        }
    }
}

void TListEntriesModel::SelectAll() {
    for (TListEntry& entry : FEntries) {
        entry.Selected = true;
    }
    FSelectedCount = rowCount();
}

QItemSelection TListEntriesModel::SelectionOfEntries() const {
    QItemSelection selection;
    const int count = rowCount();
    for (int row = 0; row < count;) {
        if (!FEntries[static_cast<std::size_t>(row)].Selected) {
            ++row;
            continue;
        }
        const int first = row;
        while (row < count && FEntries[static_cast<std::size_t>(row)].Selected) {
            ++row;
        }
        selection.append(QItemSelectionRange(index(first, 0), index(row - 1, ColumnCount - 1)));
    }
    return selection;
}

void TListEntriesModel::SetHeaderCaptions(const THeaderCaptions& captions) {
    for (int column = 0; column < ColumnCount; ++column) {
        FHeaderCaptions[column] = QString::fromUtf8(
            captions[static_cast<std::size_t>(column)].data(),
            static_cast<qsizetype>(captions[static_cast<std::size_t>(column)].size()));
    }
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

int TListEntriesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(FEntries.size());
}

int TListEntriesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TListEntriesModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const TListEntry& entry = FEntries[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case colName:
            return ShownName(entry.Name);
        case colPreview:
            return ShownName(entry.Preview);
        case colSize:
            return QString::fromStdString(entry.SizeText);
        default:
            return QString::fromStdString(entry.ModifiedText);
        }
    case Qt::DecorationRole:
        return index.column() == colName ? QVariant(FImages.Icon(entry.ImageIndex)) : QVariant();
    case Qt::TextAlignmentRole:
        return index.column() == colSize ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    case Qt::ForegroundRole:
        return index.column() == colPreview && Conflict(index.row()) != rcNone
                   ? QVariant(QBrush(ErrorColor))
                   : QVariant();
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        if (index.column() == colPreview && Conflict(index.row()) != rcNone) {
            const std::string_view reason = ConflictReason(Conflict(index.row()));
            return QString::fromUtf8(reason.data(), static_cast<qsizetype>(reason.size()));
        }
        return {};
    default:
        return {};
    }
}

QVariant TListEntriesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return FHeaderCaptions[section];
    }
    if (role == Qt::TextAlignmentRole && section == colSize) {
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

Qt::ItemFlags TListEntriesModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void TListEntriesModel::CountSelected() {
    FSelectedCount = static_cast<int>(std::count_if(
        FEntries.begin(), FEntries.end(), [](const TListEntry& entry) { return entry.Selected; }));
}
