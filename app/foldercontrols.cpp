/*
 * Builds the folder area and keeps its parts in step. The folder list holds the current folder and
 * the drive selector follows it: a change of the list first sets the selector, then raises
 * DirectoryChange, while a drive chosen in the selector goes to the list through EnterDrive. The
 * masks live in their box alone. Changes made under HoldChanges still raise their signals; it is
 * for the receiver to ask ChangesHeld().
 */
#include "app/foldercontrols.h"

#include "app/anchorlayout.h"
#include "app/controlstate.h"
#include "app/designedcontrols.h"
#include "app/directorylistbox.h"
#include "app/drivecombobox.h"
#include "app/errorhandler.h"
#include "app/typinglimitedit.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// The area within the window's client area: from its top left corner to the file list on
// the right and the rule boxes below.
constexpr int AreaWidth = 185;
// Both sizes leave a margin of 8 around the controls: the folder list ends at 8 + 169 = 177
// across, and the masks box at 244 + 21 = 265 down.
constexpr int AreaHeight = 273;

} // namespace

TFolderControls::TFolderControls(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FolderControls"));
    setGeometry(0, 0, AreaWidth, AreaHeight);
    // The order matters: the member pointers have no value until CreateControls and CreateMenu set
    // them, and the three steps after those use them.
    CreateControls();
    CreateMenu();
    ConnectControls();
    ArrangeControls();
    NameControls();
}

void TFolderControls::CreateControls() {
    DriveComboBox1 = Placed(new TDriveComboBox(this), 8, 24, 149, 19);
    Label1 = NewLabel(tr("Look &in:"), DriveComboBox1, this, 8, 8);
    BtnSpecialFolders = Placed(new QPushButton(QStringLiteral("..."), this), 158, 24, 19, 19);
    // ClickFocus keeps the button out of the Tab order, in line with TabOrder().
    BtnSpecialFolders->setFocusPolicy(Qt::ClickFocus);
    BtnSpecialFolders->setCursor(Qt::PointingHandCursor);
    DirectoryListBox1 = Placed(new TDirectoryListBox(this), 8, 48, 169, 173);
    edFileMasks = Placed(new TTypingLimitEdit(64, this), 8, 244, 169, 21);
    LblFileMasks = NewLabel(tr("File mas&ks:"), edFileMasks, this, 8, 228);
    // This chain and the list TabOrder() returns must name the same controls in the same order.
    setTabOrder(DriveComboBox1, DirectoryListBox1);
    setTabOrder(DirectoryListBox1, edFileMasks);
}

void TFolderControls::CreateMenu() {
    PopupMenu1 = new QMenu(this);
    Desktop1 = PopupMenu1->addAction(tr("Desktop"));
    Documents1 = PopupMenu1->addAction(tr("Documents"));
    ApplicationData1 = PopupMenu1->addAction(tr("Application Data"));
    Temporary1 = PopupMenu1->addAction(tr("Temporary"));
    PopupMenu1->addSeparator();
    // The user folders are connected as they are added, while the four items above get their
    // connections in ConnectControls.
    Home1 = AddUserFolder(tr("Home"), TUserFolder::Home);
    Pictures1 = AddUserFolder(tr("Pictures"), TUserFolder::Pictures);
    Music1 = AddUserFolder(tr("Music"), TUserFolder::Music);
    Videos1 = AddUserFolder(tr("Videos"), TUserFolder::Videos);
    Downloads1 = AddUserFolder(tr("Downloads"), TUserFolder::Downloads);
    PopupMenu1->addSeparator();
    GoToFolder1 = PopupMenu1->addAction(tr("Go to Folder..."));
    GoToFolder1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    // The area stands in the window, so the key works wherever the focus is in it.
    addAction(GoToFolder1);
    connect(GoToFolder1, &QAction::triggered, this, &TFolderControls::GoToFolderClick);
}

QAction* TFolderControls::AddUserFolder(const QString& caption, TUserFolder folder) {
    QAction* item = PopupMenu1->addAction(caption);
    // The folder is captured by value, as the lambda runs long after this call has returned.
    connect(item, &QAction::triggered, this, [this, folder] { emit UserFolderClick(folder); });
    return item;
}

void TFolderControls::ConnectControls() {
    connect(DirectoryListBox1, &TDirectoryListBox::Change, this, [this] {
        // The selector is set before the signal goes out, so a receiver finds it already on the
        // new folder's drive.
        DriveComboBox1->ShowDriveOf(DirectoryListBox1->Directory());
        emit DirectoryChange();
    });
    connect(DriveComboBox1, &TDriveComboBox::DriveChosen, this, &TFolderControls::EnterDrive);
    // textChanged also comes for text set from code, which ShowMasks relies on and which the
    // functions that must stay quiet block.
    connect(edFileMasks, &QLineEdit::textChanged, this, &TFolderControls::FileMasksChange);
    connect(BtnSpecialFolders, &QPushButton::clicked, this, &TFolderControls::PopUpSpecialFolders);
    connect(Desktop1, &QAction::triggered, this, &TFolderControls::DesktopClick);
    connect(Documents1, &QAction::triggered, this, &TFolderControls::DocumentsClick);
    connect(ApplicationData1, &QAction::triggered, this, &TFolderControls::ApplicationDataClick);
    connect(Temporary1, &QAction::triggered, this, &TFolderControls::TemporaryClick);
}

// The folder list moves only to another drive than its own, so that choosing the drive
// shown keeps the folder. A drive that cannot be entered leaves the selector on the
// folder's own drive.
void TFolderControls::EnterDrive(const std::string& drive) {
    if (drive != DriveOf(DriveComboBox1->Drives(), DirectoryListBox1->Directory())) {
        // Guarded shows a failure and returns, so the selector is still set right below.
        Guarded([this, &drive] { DirectoryListBox1->SetDirectory(drive); });
    }
    DriveComboBox1->ShowDriveOf(DirectoryListBox1->Directory());
}

// The menu opens left-aligned with the button, over the button's bottom row of pixels.
void TFolderControls::PopUpSpecialFolders() {
    // exec wants screen coordinates and returns only once the menu has closed.
    PopupMenu1->exec(BtnSpecialFolders->mapToGlobal(QPoint(0, BtnSpecialFolders->height() - 1)));
}

const std::string& TFolderControls::Folder() const {
    return DirectoryListBox1->Directory();
}

void TFolderControls::EnterFolder(const std::string& path) {
    // An exception passes through to the caller here and in RefreshFolder, unlike in EnterDrive,
    // so a call from an event handler needs a guard of its own.
    DirectoryListBox1->SetDirectory(path);
}

void TFolderControls::RefreshFolder() {
    DirectoryListBox1->Refresh();
}

QString TFolderControls::Masks() const {
    return edFileMasks->text();
}

void TFolderControls::ShowMasks(const QString& masks) {
    // Setting the text the box already holds raises no change.
    edFileMasks->setText(masks);
}

void TFolderControls::ShowGivenInsteadOfMasks(int given) {
    {
        // The box has to be emptied for the grey text to show, and the blocker keeps that from
        // being taken for a change of the masks. It covers just this block.
        const QSignalBlocker quiet(edFileMasks);
        edFileMasks->clear();
    }
    // The count is passed as %n so that a translation can choose its plural form.
    edFileMasks->setPlaceholderText(tr("Entries given: %n", "", given));
}

void TFolderControls::EndGivenInsteadOfMasks(const std::optional<QString>& masks) {
    edFileMasks->setPlaceholderText({});
    // No masks leaves the box as it is, whereas an empty string would clear it.
    if (masks) {
        const QSignalBlocker quiet(edFileMasks);
        edFileMasks->setText(*masks);
    }
}

QScopedValueRollback<bool> TFolderControls::HoldChanges() {
    // The guard puts back the value it found, so holds can be nested: an inner one restores true
    // and the outermost false. It writes to this object when it ends and so must not outlive it.
    return QScopedValueRollback<bool>(FChangesHeld, true);
}

void TFolderControls::Lock(bool locked) {
    for (QWidget* control :
         {static_cast<QWidget*>(DriveComboBox1), static_cast<QWidget*>(BtnSpecialFolders),
          static_cast<QWidget*>(DirectoryListBox1), static_cast<QWidget*>(edFileMasks)}) {
        AssignEnabled(control, !locked);
    }
    // The action is disabled on its own, since its shortcut belongs to the area and would still
    // work with the controls disabled.
    AssignEnabled(GoToFolder1, !locked);
}

QList<QWidget*> TFolderControls::TabOrder() const {
    return {DriveComboBox1, DirectoryListBox1, edFileMasks};
}

void TFolderControls::ArrangeControls() {
    auto* anchors = new TAnchorLayout(this);
    // Held at top and bottom, the list takes up the change in height, while the label and box
    // below are held at the bottom only and move. An area 100 taller gives a list 273 high and a
    // masks box at 344.
    anchors->Anchor(DirectoryListBox1, akLeft | akTop | akBottom);
    for (QWidget* control :
         {static_cast<QWidget*>(LblFileMasks), static_cast<QWidget*>(edFileMasks)}) {
        anchors->Anchor(control, akLeft | akBottom);
    }
}

// The designed names, and names for assistive technology where no label names a control
// or where its shown value would stand in for its name (a combo box is otherwise named by
// its current item).
void TFolderControls::NameControls() {
    const std::pair<QObject*, const char*> designed[] = {
        {Label1, "Label1"},
        {DriveComboBox1, "DriveComboBox1"},
        {BtnSpecialFolders, "BtnSpecialFolders"},
        {PopupMenu1, "PopupMenu1"},
        {Desktop1, "Desktop1"},
        {Documents1, "Documents1"},
        {ApplicationData1, "ApplicationData1"},
        {Temporary1, "Temporary1"},
        {Home1, "Home1"},
        {Pictures1, "Pictures1"},
        {Music1, "Music1"},
        {Videos1, "Videos1"},
        {Downloads1, "Downloads1"},
        {GoToFolder1, "GoToFolder1"},
        {DirectoryListBox1, "DirectoryListBox1"},
        {LblFileMasks, "LblFileMasks"},
        {edFileMasks, "edFileMasks"},
    };
    // These names are not translated, so a control is found by the same name in every language.
    for (const auto& [control, name] : designed) {
        control->setObjectName(QString::fromLatin1(name));
    }
    // The name goes without the "&" of the visible label, which only marks its accelerator.
    DriveComboBox1->setAccessibleName(tr("Look in"));
    BtnSpecialFolders->setAccessibleName(tr("Special folders"));
    DirectoryListBox1->setAccessibleName(tr("Folders"));
}
