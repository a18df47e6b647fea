#include "app/desktop.h"
#include "app/foldercontrols.h"
#include "app/formquorvel.h"
#include "app/listentriesmodel.h"
#include "app/messageboxes.h"
#include "app/textprompts.h"
#include "listing/folderpath.h"
#include "renamer/folderrenamer.h"
#include "settings/specialfolder.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QScopeGuard>
#include <QTableView>

// Folder navigation from code, the special folders menu, and the list commands that hand
// an entry or the folder to the desktop.

namespace {

// The licence of the program, as an SPDX expression.
constexpr const char* Licence = "GPL-3.0-or-later";

QString Shown(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// The absolute path that a typed path names: "~" at its start stands for the home folder,
// and a relative path is taken from the folder given.
QString TypedFolderPath(const QString& typed, const QString& folder) {
    QString path = typed;
    if (path == QStringLiteral("~") || path.startsWith(QStringLiteral("~/"))) {
        path.replace(0, 1, QDir::homePath());
    }
    return QDir::cleanPath(QDir(folder).absoluteFilePath(path));
}

} // namespace

// The folder area's changes during the switch ask no refill; the one refill is asked when
// the switch is over, on every path out of it.
void TFormQuorvel::ChangeDirectory(const std::string& path) {
    const auto refill = qScopeGuard([this] { ScheduleRefill(); });
    const auto held = FFolderControls->HoldChanges();
    if (!path.empty() && path.front() == '/') {
        FFolderControls->EnterFolder(path);
    }
}

void TFormQuorvel::Desktop1Click() {
    OpenSpecialFolder(sfDesktop);
}

void TFormQuorvel::Documents1Click() {
    OpenSpecialFolder(sfDocuments);
}

void TFormQuorvel::ApplicationData1Click() {
    OpenSpecialFolder(sfApplicationData);
}

void TFormQuorvel::Temporary1Click() {
    OpenSpecialFolder(sfTemporary);
}

void TFormQuorvel::OpenSpecialFolder(std::uint8_t kind) {
    ChangeDirectory(GetSpecialFolder(kind));
}

void TFormQuorvel::UserFolderClick(TUserFolder folder) {
    ChangeDirectory(GetUserFolder(folder));
}

void TFormQuorvel::GoToFolder1Click() {
    const QString folder = Shown(FFolderControls->Folder());
    const std::optional<QString> typed = TTextPrompts::Ask(this, {.Caption = tr("Go to Folder"),
                                                                  .Label = tr("&Folder:"),
                                                                  .Text = folder,
                                                                  .CompletesFolders = true});
    if (!typed || typed->isEmpty()) {
        return;
    }
    const QString path = TypedFolderPath(*typed, folder);
    if (!QFileInfo(path).isDir()) {
        TMessageBoxes::Tell(this, QMessageBox::Warning, tr("'%1' is not a folder.").arg(path));
        return;
    }
    ChangeDirectory(QFile::encodeName(path).toStdString());
}

// A folder entry is entered, whatever its name looks like; a file is handed to the
// desktop with the current folder as working directory.
void TFormQuorvel::ActOpen1Execute() {
    const QModelIndex focused = lvFiles->currentIndex();
    if (!focused.isValid()) {
        return;
    }
    const TListEntry& entry = FRenamer->Entries()[static_cast<std::size_t>(focused.row())];
    const std::string folder = FFolderControls->Folder();
    const std::string path = PathInFolder(folder, entry.Name);
    if (IsFolder(entry)) {
        ChangeDirectory(path);
    } else {
        Desktop().Open(path, folder);
    }
}

void TFormQuorvel::ActGoTo1Execute() {
    Desktop().Open(FFolderControls->Folder(), "");
}

void TFormQuorvel::lvFilesDblClick() {
    UpdateControls();
    ActOpen1->trigger();
}

void TFormQuorvel::ActAboutExecute() {
    const QString text = FBaseCaption + QStringLiteral("\n\n") + tr("Mass files renamer utility.") +
                         QStringLiteral("\n\nhttps://quorvel.example.org") +
                         QStringLiteral("\nquorvel@example.org") + QStringLiteral("\n\n") +
                         LblCopyright->text() + QStringLiteral("\n") +
                         tr("Version %1, licensed under %2")
                             .arg(QStringLiteral(QUORVEL_VERSION), QLatin1String(Licence));
    TMessageBoxes::Show(this, {.Icon = QMessageBox::Information,
                               .Caption = tr("About"),
                               .Text = text,
                               .Buttons = QMessageBox::Ok});
}
