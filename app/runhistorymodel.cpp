/*
 * Serves a list of runs as a read-only table, one row a run. SetRuns replaces the whole list, and
 * data passes each displayed cell to Text, which formats it as bytes by the locale held here and
 * decodes the result through Shown.
 */
#include "app/runhistorymodel.h"

#include "app/translatedtexts.h"
#include "listing/localetexts.h"

#include <QFile>
#include <ctime>

namespace {

QString Shown(const std::string& bytes) {
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

// The start of a run in local time, written as the Modified column writes dates; empty
// when its journal does not say.
std::string StartedText(const std::optional<TFileTime>& started, const TListLocale& locale) {
    // A missing start, or one that cannot be turned into a local date, gives an empty cell and no
    // error.
    if (!started) {
        return {};
    }
    const auto seconds = static_cast<std::time_t>(started->Seconds);
    std::tm localTime{};
    if (localtime_r(&seconds, &localTime) == nullptr) {
        return {};
    }
    return FormatDateTime(localTime, locale);
}

} // namespace

TRunHistoryModel::TRunHistoryModel(const TListLocale& locale, QObject* parent)
    : QAbstractTableModel(parent), FLocale(locale) {}

void TRunHistoryModel::SetRuns(std::vector<TRunRecord> runs) {
    // The list must change between these two calls, since views drop their indexes and read the
    // row count anew on a reset.
    beginResetModel();
    FRuns = std::move(runs);
    endResetModel();
}

int TRunHistoryModel::rowCount(const QModelIndex& parent) const {
    // Cells have no children, so a valid parent has no rows; only the invisible root counts the
    // runs.
    return parent.isValid() ? 0 : static_cast<int>(FRuns.size());
}

int TRunHistoryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TRunHistoryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return Text(Run(index.row()), index.column());
    case Qt::TextAlignmentRole:
        return index.column() == colEntries ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                            : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QString TRunHistoryModel::Text(const TRunRecord& run, int column) const {
    switch (column) {
    case colWhen:
        return Shown(StartedText(run.Started, FLocale));
    case colFolder:
        return Shown(run.Folder);
    case colEntries:
        return Shown(FormatSize(run.Entries, FLocale));
    case colState:
        // The translated state text is itself a template, turned into bytes for filling. The order
        // of the arguments matters: the entries renamed come first, the planned ones second, as
        // 54,929 and 200,000 in "cancelled after 54,929 of 200,000".
        return Shown(FilledTemplate(
            QFile::encodeName(TranslatedText("History", RunStateText(run))).toStdString(),
            {FormatSize(run.Entries, FLocale), FormatSize(run.PlannedEntries, FLocale)}));
    default:
        return {};
    }
}

QVariant TRunHistoryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only column headers have text; the vertical header gets an empty value for each row.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    switch (section) {
    case colWhen:
        return tr("When");
    case colFolder:
        return tr("Folder");
    case colEntries:
        return tr("Entries");
    case colState:
        return tr("State");
    default:
        return {};
    }
}
