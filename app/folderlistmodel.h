#pragma once

#include <QAbstractListModel>
#include <QIcon>
#include <string>
#include <vector>

// The rows of the folder list: the current folder's ancestors from "/" down, the current
// folder, then its sub-folders. Each row gives its name, an open or a closed folder icon
// and its depth of indentation (LevelRole). Names are decoded only when a row is drawn, so
// that a folder of many sub-folders is shown at once.
class TFolderListModel : public QAbstractListModel {
    Q_OBJECT

public:
    static constexpr int LevelRole = Qt::UserRole;

    TFolderListModel(const QIcon& openFolder, const QIcon& closedFolder, QObject* parent);

    // Shows the folder, an absolute path without a trailing "/" (but the root), with the
    // names of its sub-folders in the order given.
    void Show(const std::string& folder, std::vector<std::string> subFolders);
    // The row of the current folder.
    int FolderRow() const { return static_cast<int>(FSteps.size()) - 1; }
    // The path of the folder the row stands for.
    std::string PathAt(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    // Where an ancestor's name, or the current folder's, lies in FFolder; the root's is
    // empty.
    struct TStep {
        std::size_t Begin;
        std::size_t End;
    };

    bool IsStep(int row) const { return row <= FolderRow(); }
    QString NameAt(int row) const;

    QIcon FOpenFolder;
    QIcon FClosedFolder;
    std::string FFolder = "/";
    std::vector<TStep> FSteps{{0, 0}};
    std::vector<std::string> FSubFolders;
};
