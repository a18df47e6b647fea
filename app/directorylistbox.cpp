/*
 * Moves between folders along one path: a double-click or Enter reaches EnterItem, which runs
 * SetDirectory under Guarded, and that reads the sub-folders, stores the folder, rebuilds the list
 * and emits Change. Refresh only reads and rebuilds, without the signal. Both read before they
 * touch any state, so a failed read changes nothing. Once set, FDirectory holds a path from
 * NormalFolderPath, so two folders can be compared as plain strings.
 */
#include "app/directorylistbox.h"

#include "app/errorhandler.h"
#include "app/folderlistmodel.h"
#include "listing/subfolders.h"

#include <QKeyEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace {

constexpr int IndentPerLevel = 8;

// Draws each entry moved to the right by its level of indentation.
class TIndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // Only the left edge moves: an entry at level 3 starts 24 pixels further in and ends where
        // the others do.
        option->rect.adjust(index.data(TFolderListModel::LevelRole).toInt() * IndentPerLevel, 0, 0,
                            0);
    }
};

} // namespace

std::string NormalFolderPath(const std::string& path) {
    std::vector<std::string> steps;
    std::size_t at = 0;
    // The last step has no slash after it, so npos is cut to the path's size and the loop then
    // ends. "/a/./b/../c/" leaves the steps a and c, giving "/a/c".
    while (at <= path.size()) {
        const std::size_t end = std::min(path.find('/', at), path.size());
        const std::string step = path.substr(at, end - at);
        if (step == "..") {
            if (!steps.empty()) {
                steps.pop_back();
            }
        } else if (!step.empty() && step != ".") {
            steps.push_back(step);
        }
        at = end + 1;
    }
    std::string normal;
    for (const std::string& step : steps) {
        normal += "/" + step;
    }
    // An empty path and "/.." both leave no steps and give the root.
    return normal.empty() ? "/" : normal;
}

TDirectoryListBox::TDirectoryListBox(QWidget* parent)
    : QListView(parent),
      FFolders(new TFolderListModel(
          QIcon::fromTheme("folder-open", style()->standardIcon(QStyle::SP_DirOpenIcon)),
          QIcon::fromTheme("folder", style()->standardIcon(QStyle::SP_DirClosedIcon)), this)) {
    setModel(FFolders);
    setItemDelegate(new TIndentDelegate(this));
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& item) { EnterItem(item); });
    // The folder the program was started in, until another one is entered.
    const std::unique_ptr<char, void (*)(void*)> startFolder(getcwd(nullptr, 0), free);
    // getcwd gives null when it fails, and the start folder may be unreadable; either way the list
    // opens on the root.
    try {
        SetDirectory(startFolder ? startFolder.get() : "/");
    } catch (const std::runtime_error&) {
        SetDirectory("/");
    }
}

void TDirectoryListBox::SetDirectory(const std::string& path) {
    const std::string folder = NormalFolderPath(path);
    // FDirectory is empty at first and a normal path never is, so the constructor's call always
    // goes on to build the list.
    if (folder == FDirectory) {
        return;
    }
    std::vector<std::string> subFolders = ReadSubFolders(folder);
    FDirectory = folder;
    Rebuild(std::move(subFolders));
    emit Change();
}

void TDirectoryListBox::Refresh() {
    Rebuild(ReadSubFolders(FDirectory));
}

void TDirectoryListBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        EnterItem(currentIndex());
        return;
    }
    QListView::keyPressEvent(event);
}

void TDirectoryListBox::EnterItem(const QModelIndex& item) {
    if (item.isValid()) {
        const std::string path = FFolders->PathAt(item.row());
        Guarded([this, &path] { SetDirectory(path); });
    }
}

void TDirectoryListBox::Rebuild(std::vector<std::string> subFolders) {
    FFolders->Show(FDirectory, std::move(subFolders));
    // The row is asked for after Show, as it depends on the number of ancestors now listed.
    const QModelIndex current = FFolders->index(FFolders->FolderRow());
    setCurrentIndex(current);
    scrollTo(current);
}
