#pragma once

#include <QListView>
#include <string>

class TFolderListModel;

// The folder list: the current folder's ancestors from "/" down, each one step further
// indented, the current folder, and its sub-folders. Double-click or Enter on an entry
// enters it. Every change of the current folder raises Change once.
class TDirectoryListBox : public QListView {
    Q_OBJECT

public:
    explicit TDirectoryListBox(QWidget* parent);

    // The current folder: an absolute path without a trailing "/", except the root "/".
    const std::string& Directory() const { return FDirectory; }

    // Enters the folder when it differs from the current one and rebuilds the list. A
    // folder that cannot be read throws, leaving the current folder as it was.
    void SetDirectory(const std::string& path);
    // Reads the current folder's sub-folders again, after some may have been renamed. A
    // folder that cannot be read throws, leaving the list as it was.
    void Refresh();

signals:
    void Change();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void EnterItem(const QModelIndex& item);
    void Rebuild(std::vector<std::string> subFolders);

    TFolderListModel* FFolders;
    std::string FDirectory;
};

// The path with "." and ".." steps and doubled or trailing "/" resolved by the text alone,
// so that a folder reached through a link keeps the path it was reached by.
std::string NormalFolderPath(const std::string& path);
