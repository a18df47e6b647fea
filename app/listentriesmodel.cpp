#include "app/listentriesmodel.h"

#include "app/translatedtexts.h"
#include "renamer/folderrenamer.h"

#include <QBrush>
#include <QColor>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QStringList>
#include <algorithm>

namespace {

// The colour of a Preview that cannot be renamed to: a red that reads on the base colour
// as well as, as a highlight, under the highlighted text.
const QColor ErrorColor(0xC6, 0x28, 0x28);

QString ShownName(std::string_view name) {
    return QFile::decodeName(QByteArray(name.data(), static_cast<qsizetype>(name.size())));
}

// Italics over whatever font the view draws in: only the style is set.
QVariant ItalicFont() {
    QFont font;
    font.setItalic(true);
    return font;
}

} // namespace

TListEntriesModel::TListEntriesModel(TFolderRenamer& renamer, QObject* parent)
    : QAbstractTableModel(parent), FRenamer(renamer) {
    SetHeaderCaptions(HeaderCaptions(1));
    FRenamer.SetObserver(this);
}

TListEntriesModel::~TListEntriesModel() {
    FRenamer.SetObserver(nullptr);
}

const TListEntries& TListEntriesModel::Entries() const {
    return FRenamer.Entries();
}

int TListEntriesModel::SelectedCount() const {
    return static_cast<int>(FRenamer.SelectedCount());
}

void TListEntriesModel::ListAboutToRefill() {
    beginResetModel();
}

void TListEntriesModel::ListRefilled() {
    FConflicts.clear();
    ++FRefills;
    endResetModel();
}

void TListEntriesModel::RowsAboutToBeAppended(std::size_t first, std::size_t last) {
    beginInsertRows({}, static_cast<int>(first), static_cast<int>(last));
}

void TListEntriesModel::RowsAppended() {
    endInsertRows();
}

void TListEntriesModel::DetailsChanged(std::size_t first, std::size_t last) {
    emit dataChanged(index(static_cast<int>(first), colName),
                     index(static_cast<int>(last), colModified),
                     {Qt::DisplayRole, Qt::DecorationRole});
}

void TListEntriesModel::OrderAboutToChange() {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Only the followed row keeps its place in views; their selections are put back by the
// caller.
void TListEntriesModel::OrderChanged(std::optional<std::size_t> followedRow,
                                     std::optional<std::size_t> newRow) {
    QModelIndexList from;
    QModelIndexList to;
    for (const QModelIndex& index : persistentIndexList()) {
        if (followedRow && newRow && index.row() == static_cast<int>(*followedRow)) {
            from.append(index);
            to.append(this->index(static_cast<int>(*newRow), index.column()));
        }
    }
    changePersistentIndexList(from, to);
    ++FReorders;
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TListEntriesModel::PreviewsChanged(const TChangedRows& rows) {
    emit dataChanged(index(static_cast<int>(rows.First), 0),
                     index(static_cast<int>(rows.Last), ColumnCount - 1));
}

void TListEntriesModel::EntryRenamed(std::size_t /*row*/, std::string_view /*oldName*/) {
    ++FRenamed;
}

void TListEntriesModel::PlanChanged() {
    std::vector<TRenameConflict> conflicts = FRenamer.CurrentPlan().Conflicts;
    conflicts.resize(Entries().size(), rcNone);
    FConflicts.resize(Entries().size(), rcNone);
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
    if (last >= 0 && first <= last) {
        FRenamer.SetSelected(static_cast<std::size_t>(std::max(first, 0)),
                             static_cast<std::size_t>(last), selected);
    }
}

void TListEntriesModel::SelectAll() {
    FRenamer.SelectAll();
}

QItemSelection TListEntriesModel::SelectionOfEntries() const {
    QItemSelection selection;
    const TListEntries& entries = Entries();
    const int count = rowCount();
    // With none or all of the entries selected, the count tells without a walk over the list.
    if (SelectedCount() == 0) {
        return selection;
    }
    if (SelectedCount() == count) {
        selection.append(QItemSelectionRange(index(0, 0), index(count - 1, ColumnCount - 1)));
        return selection;
    }
    for (int row = 0; row < count;) {
        if (!entries[static_cast<std::size_t>(row)].Selected) {
            ++row;
            continue;
        }
        const int first = row;
        while (row < count && entries[static_cast<std::size_t>(row)].Selected) {
            ++row;
        }
        selection.append(QItemSelectionRange(index(first, 0), index(row - 1, ColumnCount - 1)));
    }
    return selection;
}

void TListEntriesModel::SetHeaderCaptions(const THeaderCaptions& captions) {
    for (int column = 0; column < ColumnCount; ++column) {
        FHeaderCaptions[column] =
            TranslatedText("Columns", captions[static_cast<std::size_t>(column)]);
    }
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

int TListEntriesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(Entries().size());
}

int TListEntriesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TListEntriesModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const TListEntry& entry = Entries()[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case colName:
            // Its path in a list of a folder tree; an entry of the folder itself shows its Name
            // without a copy.
            return ShownName(FRenamer.Folders().EntryPath(entry, FPathBuffer));
        case colPreview:
            return ShownName(entry.Preview);
        case colSize:
            return QString::fromStdString(SizeText(entry, FRenamer.Locale()));
        default:
            return QString::fromStdString(ModifiedText(entry, FRenamer.Locale()));
        }
    case Qt::EditRole:
        return index.column() == colPreview ? ShownName(entry.Preview) : QVariant();
    case Qt::FontRole:
        return index.column() == colPreview && entry.PreviewState == psByHand ? ItalicFont()
                                                                              : QVariant();
    case Qt::DecorationRole:
        return index.column() == colName ? QVariant(FIcons.Icon(entry)) : QVariant();
    case Qt::TextAlignmentRole:
        return index.column() == colSize ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    case Qt::ForegroundRole:
        return index.column() == colPreview ? PreviewColor(index.row()) : QVariant();
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        return index.column() == colPreview ? PreviewNote(index.row()) : QVariant();
    default:
        return {};
    }
}

// A Preview that waits for the values of its file is its Name, dimmed until they come; one
// that gets no new name is in the error colour at once, though the plan that says so is
// made only when the reading ends.
QVariant TListEntriesModel::PreviewColor(int row) const {
    const TPreviewState state = Entries()[static_cast<std::size_t>(row)].PreviewState;
    if (state == psWaiting) {
        return QGuiApplication::palette().brush(QPalette::PlaceholderText);
    }
    const TRenameConflict conflict = Conflict(row);
    if (state == psNoNewName || IsConflict(conflict)) {
        return QBrush(ErrorColor);
    }
    if (conflict != rcNone) {
        return QGuiApplication::palette().brush(QPalette::Disabled, QPalette::Text);
    }
    return {};
}

// Why a Preview cannot be renamed to, in the renamer's words (the value its file lacks, or
// the plan's reason); otherwise where the dates of its name came from, if any. A Preview
// given by hand says so after its reason.
QVariant TListEntriesModel::PreviewNote(int row) const {
    const auto entryRow = static_cast<std::size_t>(row);
    const TPreviewState state = Entries()[entryRow].PreviewState;
    QStringList notes;
    const QString note = state == psNoNewName || Conflict(row) != rcNone
                             ? TranslatedText("Notes", FRenamer.ConflictText(entryRow))
                             : TranslatedList("Notes", FRenamer.DateNotes(entryRow));
    if (!note.isEmpty()) {
        notes.append(note);
    }
    if (state == psByHand) {
        notes.append(tr("edited by hand"));
    }
    if (const std::optional<std::string> path = FRenamer.NewRelativePath(entryRow)) {
        notes.append(tr("New path: %1").arg(ShownName(*path)));
    }
    if (notes.isEmpty()) {
        return {};
    }
    return notes.join(QLatin1Char('\n'));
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
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    return index.column() == colPreview && !FRenamer.Running() ? flags | Qt::ItemIsEditable : flags;
}

bool TListEntriesModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid) ||
        !(flags(index) & Qt::ItemIsEditable)) {
        return false;
    }
    // Compared as shown, so that a Preview that is not valid text, kept as it was, is no edit.
    const auto row = static_cast<std::size_t>(index.row());
    const QString name = value.toString();
    if (name != ShownName(Entries()[row].Preview)) {
        FRenamer.EditByHand({{row, QFile::encodeName(name).toStdString()}});
        emit EditedByHand();
    }
    return true;
}
