#include "app/commandline.h"
#include "app/errorhandler.h"
#include "app/foldercontrols.h"
#include "app/formquorvel.h"
#include "app/listentriesmodel.h"
#include "app/messageboxes.h"
#include "renamer/folderrenamer.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTableView>
#include <QTimer>
#include <QUrl>
#include <algorithm>

// Entries given by path, on the command line or by a drop, rather than found by the masks.

namespace {

QString Shown(const std::string& bytes) {
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

// The dropped URLs that are local paths, as file:// URLs.
std::vector<std::string> LocalUrls(const QMimeData& data) {
    std::vector<std::string> urls;
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile()) {
            urls.push_back(url.toEncoded().toStdString());
        }
    }
    return urls;
}

} // namespace

void TFormQuorvel::ConnectGivenEntries() {
    setAcceptDrops(true);
    connect(FFolderControls, &TFolderControls::FileMasksChange, this,
            [this] { Guarded([this] { EndGivenEntries(false); }); });
    connect(FFolderControls, &TFolderControls::DirectoryChange, this,
            [this] { Guarded([this] { EndGivenEntries(true); }); });
}

// Paths that cannot be opened are named, and nothing else changes. Entries of other
// folders than the one opened are counted in a message once the list shows.
void TFormQuorvel::OpenGivenPaths(const TGivenPaths& given) {
    if (!given.Unreadable.empty()) {
        QStringList paths;
        for (const std::string& path : given.Unreadable) {
            paths.append(Shown(path));
        }
        TMessageBoxes::Show(this, {.Icon = QMessageBox::Warning,
                                   .Caption = windowTitle(),
                                   .Text = tr("Cannot open:\n%1").arg(paths.join('\n')),
                                   .Buttons = QMessageBox::Ok});
    }
    if (given.Folder.empty()) {
        return;
    }
    if (given.Names.empty()) {
        EndGivenEntries(true);
        ChangeDirectory(given.Folder);
        return;
    }
    ListGivenEntries(given.Folder, given.Names);
    if (given.LeftOut != 0) {
        TMessageBoxes::Show(
            this, {.Icon = QMessageBox::Information,
                   .Caption = windowTitle(),
                   .Text = tr("Entries of other folders left out: %n. Quorvel renames within one "
                              "folder at a time.",
                              "", static_cast<int>(given.LeftOut)),
                   .Buttons = QMessageBox::Ok});
    }
}

// The folder is entered first, which ends an earlier listing of given entries and puts
// its masks back; the masks box then shows empty with how many entries were given. Every
// entry is selected, and the first one given is focused.
void TFormQuorvel::ListGivenEntries(const std::string& folder,
                                    const std::vector<std::string>& names) {
    ChangeDirectory(folder);
    if (!FKeptMasks) {
        FKeptMasks = FFolderControls->Masks();
    }
    FFolderControls->ShowGivenInsteadOfMasks(static_cast<int>(names.size()));
    TmrFiles->stop();
    FRenamer->RefillWith(FFolderControls->Folder(), names);
    SelectAll();
    const TListEntries& entries = FRenamer->Entries();
    for (const std::string& name : names) {
        const auto found =
            std::find_if(entries.begin(), entries.end(),
                         [&](const TListEntry& entry) { return entry.Name == name; });
        if (found != entries.end()) {
            lvFiles->selectionModel()->setCurrentIndex(
                FListModel->index(static_cast<int>(found - entries.begin()), 0),
                QItemSelectionModel::NoUpdate);
            break;
        }
    }
    lvFiles->setFocus();
}

// Typed masks stay in the box; entering another folder gives the box its masks back. The
// refill by the masks is started by the same change.
void TFormQuorvel::EndGivenEntries(bool restoreMasks) {
    if (!FKeptMasks) {
        return;
    }
    FFolderControls->EndGivenInsteadOfMasks(restoreMasks ? FKeptMasks : std::nullopt);
    FKeptMasks.reset();
}

void TFormQuorvel::dragEnterEvent(QDragEnterEvent* event) {
    if (!FProcessing && !LocalUrls(*event->mimeData()).empty()) {
        event->acceptProposedAction();
    }
}

void TFormQuorvel::dropEvent(QDropEvent* event) {
    Guarded([this, event] { FormDragDrop(*event->mimeData()); });
    event->acceptProposedAction();
}

// A drop does what the same paths on the command line do; during a run it is refused, and
// a drop of nothing local does nothing.
void TFormQuorvel::FormDragDrop(const QMimeData& dropped) {
    const std::vector<std::string> urls = LocalUrls(dropped);
    if (FProcessing || urls.empty()) {
        return;
    }
    OpenGivenPaths(ResolveGivenPaths(urls, "/"));
}
