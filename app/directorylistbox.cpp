#include "app/directorylistbox.h"

#include "app/errorhandler.h"
#include "listing/folderpath.h"
#include "listing/listorder.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int PathRole = Qt::UserRole;
constexpr int LevelRole = Qt::UserRole + 1;
constexpr int IndentPerLevel = 8;

// Draws each entry moved to the right by its level of indentation.
class TIndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->rect.adjust(index.data(LevelRole).toInt() * IndentPerLevel, 0, 0, 0);
    }
};

bool IsSubFolder(int folder, const dirent& found) {
    if (found.d_type == DT_DIR) {
        return true;
    }
    if (found.d_type != DT_LNK && found.d_type != DT_UNKNOWN) {
        return false;
    }
    struct stat info {};
    return fstatat(folder, found.d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
}

// The names of the folder's sub-folders, links to folders included, in list order.
std::vector<std::string> ReadSubFolders(const std::string& path) {
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir(path.c_str()), closedir);
    if (!folder) {
        throw std::runtime_error("Cannot enter the folder \"" + path +
                                 "\": " + std::strerror(errno) + ".");
    }
    std::vector<std::string> names;
    while (const dirent* found = readdir(folder.get())) {
        const std::string_view name = found->d_name;
        if (name != "." && name != ".." && IsSubFolder(dirfd(folder.get()), *found)) {
            names.emplace_back(name);
        }
    }
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return CompareNames(a, b) < 0; });
    return names;
}

QString Shown(const std::string& name) {
    return QFile::decodeName(QByteArray::fromStdString(name));
}

} // namespace

std::string NormalFolderPath(const std::string& path) {
    std::vector<std::string> steps;
    std::size_t at = 0;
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
    return normal.empty() ? "/" : normal;
}

TDirectoryListBox::TDirectoryListBox(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new TIndentDelegate(this));
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](const QListWidgetItem* item) { EnterItem(item); });
    // The folder the program was started in, until another one is entered.
    const std::unique_ptr<char, void (*)(void*)> startFolder(getcwd(nullptr, 0), free);
    try {
        SetDirectory(startFolder ? startFolder.get() : "/");
    } catch (const std::runtime_error&) {
        SetDirectory("/");
    }
}

void TDirectoryListBox::SetDirectory(const std::string& path) {
    const std::string folder = NormalFolderPath(path);
    if (folder == FDirectory) {
        return;
    }
    const std::vector<std::string> subFolders = ReadSubFolders(folder);
    FDirectory = folder;
    Rebuild(subFolders);
    emit Change();
}

void TDirectoryListBox::Refresh() {
    Rebuild(ReadSubFolders(FDirectory));
}

void TDirectoryListBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        EnterItem(currentItem());
        return;
    }
    QListWidget::keyPressEvent(event);
}

void TDirectoryListBox::EnterItem(const QListWidgetItem* item) {
    if (item != nullptr) {
        Guarded([this, item] { SetDirectory(item->data(PathRole).toByteArray().toStdString()); });
    }
}

void TDirectoryListBox::Rebuild(const std::vector<std::string>& subFolders) {
    const QIcon openFolder =
        QIcon::fromTheme("folder-open", style()->standardIcon(QStyle::SP_DirOpenIcon));
    const QIcon closedFolder =
        QIcon::fromTheme("folder", style()->standardIcon(QStyle::SP_DirClosedIcon));
    auto add = [this](const QIcon& icon, const QString& text, const std::string& path, int level) {
        auto* item = new QListWidgetItem(icon, text, this);
        item->setData(PathRole, QByteArray::fromStdString(path));
        item->setData(LevelRole, level);
        return item;
    };
    clear();
    QListWidgetItem* current = add(openFolder, "/", "/", 0);
    int level = 0;
    for (std::size_t at = 1; at < FDirectory.size();) {
        const std::size_t end = std::min(FDirectory.find('/', at), FDirectory.size());
        current = add(openFolder, Shown(FDirectory.substr(at, end - at)), FDirectory.substr(0, end),
                      ++level);
        at = end + 1;
    }
    for (const std::string& name : subFolders) {
        add(closedFolder, Shown(name), PathInFolder(FDirectory, name), level + 1);
    }
    setCurrentItem(current);
    scrollToItem(current);
}
