/*
 * Keeps one folder path and its sub-folders' names, and answers for rows by arithmetic on
 * FolderRow(). Show splits the path into FSteps between the reset calls. Rows up to FolderRow()
 * index FSteps, and later ones index FSubFolders at row - FolderRow() - 1. PathAt does not check
 * its row, so a caller must keep it from 0 to below rowCount().
 */
#include "app/folderlistmodel.h"

#include "listing/folderpath.h"

#include <QFile>
#include <algorithm>
#include <string_view>

namespace {

QString Shown(std::string_view name) {
    return QFile::decodeName(QByteArray(name.data(), static_cast<qsizetype>(name.size())));
}

} // namespace

TFolderListModel::TFolderListModel(const QIcon& openFolder, const QIcon& closedFolder,
                                   QObject* parent)
    : QAbstractListModel(parent), FOpenFolder(openFolder), FClosedFolder(closedFolder) {}

void TFolderListModel::Show(const std::string& folder, std::vector<std::string> subFolders) {
    beginResetModel();
    FFolder = folder;
    FSteps.assign(1, {0, 0});
    // For "/home/ann" the steps are {0,0}, {1,5} and {6,9}: FolderRow() is 2, PathAt(1) is "/home"
    // and row 3 is the first sub-folder. For "/" the loop does not run.
    for (std::size_t at = 1; at < FFolder.size();) {
        const std::size_t end = std::min(FFolder.find('/', at), FFolder.size());
        FSteps.push_back({at, end});
        at = end + 1;
    }
    FSubFolders = std::move(subFolders);
    endResetModel();
}

std::string TFolderListModel::PathAt(int row) const {
    if (!IsStep(row)) {
        return PathInFolder(FFolder, FSubFolders[static_cast<std::size_t>(row - FolderRow() - 1)]);
    }
    return row == 0 ? std::string("/")
                    : FFolder.substr(0, FSteps[static_cast<std::size_t>(row)].End);
}

QString TFolderListModel::NameAt(int row) const {
    if (!IsStep(row)) {
        return Shown(FSubFolders[static_cast<std::size_t>(row - FolderRow() - 1)]);
    }
    if (row == 0) {
        return QStringLiteral("/");
    }
    const TStep& step = FSteps[static_cast<std::size_t>(row)];
    return Shown(std::string_view(FFolder).substr(step.Begin, step.End - step.Begin));
}

int TFolderListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(FSteps.size() + FSubFolders.size());
}

QVariant TFolderListModel::data(const QModelIndex& index, int role) const {
    // NameAt indexes the vectors unchecked, so a stale or foreign index has to stop here.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
        return NameAt(row);
    case Qt::DecorationRole:
        return IsStep(row) ? FOpenFolder : FClosedFolder;
    case LevelRole:
        return IsStep(row) ? row : FolderRow() + 1;
    default:
        return {};
    }
}
