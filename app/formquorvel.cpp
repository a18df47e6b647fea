/*
 * Builds the main window, wires its signals to handlers, and starts and ends its work. The
 * constructor creates the renamer, then the list model over it, then the actions and controls, and
 * connects them once they exist. The first showEvent leads through FormShow, which anchors the
 * controls, schedules the first refill and loads the settings. closeEvent asks before it lets the
 * window go, and the destructor takes apart what refers to the renamer before the renamer itself.
 * Handlers are run through Guarded, so each connection made for a new handler should be too.
 */
#include "app/formquorvel.h"

#include "app/actionbutton.h"
#include "app/anchorlayout.h"
#include "app/columnstretch.h"
#include "app/designedcontrols.h"
#include "app/entryicons.h"
#include "app/errorhandler.h"
#include "app/filelistview.h"
#include "app/foldercontrols.h"
#include "app/listentriesmodel.h"
#include "app/presetsbutton.h"
#include "app/previewitemdelegate.h"
#include "app/progressbar.h"
#include "app/ruleboxes.h"
#include "app/runcontroller.h"
#include "app/treelookcontrols.h"
#include "app/typinglimitedit.h"
#include "renamer/folderrenamer.h"
#include "settings/specialfolder.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QTimer>

namespace {

// The designed client area at 96 dots per inch, with a row for the list's look under the
// rule boxes.
constexpr int ClientWidth = 681;
constexpr int ClientHeight = 445;
// Used with the designed width as the minimum size, so the window can lose up to 95 of its 445
// pixels in height but none in width.
constexpr int MinimumHeight = 350;
// How often the values read for the Previews are taken: about 30 times a second.
constexpr int ValuesInterval = 33;
// The pause between two ticks of a list that fills while its folder is scanned.
constexpr int ListingInterval = 10;

} // namespace

// The order of the calls matters. FormCreate reads the title and the width, so both are set before
// it. CreateBottomBar and CreateMenus take actions that CreateActions makes, and ConnectControls,
// SetTabOrder and NameControls need the controls, menu and timers to exist.
TFormQuorvel::TFormQuorvel(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("FormQuorvel"));
    setWindowTitle(QStringLiteral("Quorvel"));
    // The window's resources are linked from a static library: they are registered here.
    Q_INIT_RESOURCE(quorvel);
    setWindowIcon(QIcon(QStringLiteral(":/icons/quorvel.png")));
    auto* client = new QWidget(this);
    setCentralWidget(client);
    resize(ClientWidth, ClientHeight);
    FormCreate();
    // Created without a parent, as the unique_ptr owns it; a parent would delete it a second time.
    // It refers to the renamer, which FormCreate has just made.
    FListModel = std::make_unique<TListEntriesModel>(*FRenamer, nullptr);
    CreateActions();
    FFolderControls = new TFolderControls(client);
    CreateFileList(client);
    FRuleBoxes = new TRuleBoxes(client);
    FTreeLook = new TTreeLookControls(client);
    CreateBottomBar(client);
    CreateMenus();
    CreateHandEditCommands();
    CreateTimers();
    ConnectControls();
    SetTabOrder();
    NameControls();
    FAnchors = new TAnchorLayout(client);
    // Installed on the application, so eventFilter sees events of every object in the main thread,
    // not just of this window, and has to sort them out itself.
    qApp->installEventFilter(this);
}

// Runs while the child widgets still exist, since QObject deletes children only after this body
// and the members are gone. FormDestroy can therefore still use lvFiles and the timers.
TFormQuorvel::~TFormQuorvel() {
    FormDestroy();
}

void TFormQuorvel::CreateFileList(QWidget* client) {
    lvFiles = Placed(new TFileListView(client), 188, 24, 485, 241);
    Label2 = NewLabel(tr("&Files:"), lvFiles, client, 188, 8);
    // Right-aligned: its room reaches left to the caption, for what a listing could not read.
    LblStat = Placed(new QLabel(QStringLiteral("LblStat"), client), 258, 8, 415, 13);
    LblStat->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // Has to come before the header is sized and before ConnectControls. The header has no
    // sections to resize until a model gives it columns, and setting a model also gives the view a
    // new selection model, which ConnectControls listens to.
    lvFiles->setModel(FListModel.get());
    lvFiles->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvFiles->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvFiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvFiles->setSortingEnabled(false);
    lvFiles->setIconSize(QSize(TEntryIcons::IconSize, TEntryIcons::IconSize));
    lvFiles->SetRowHeightFor(TEntryIcons::IconSize);
    lvFiles->setContextMenuPolicy(Qt::CustomContextMenu);
    lvFiles->setItemDelegateForColumn(TListEntriesModel::colPreview,
                                      new TPreviewItemDelegate(lvFiles));
    // The selection stays as visible as with the focus.
    QPalette palette = lvFiles->palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    }
    lvFiles->setPalette(palette);
    QHeaderView* header = lvFiles->header();
    header->setStretchLastSection(false);
    // The view's own sorting is off, so a click on a header only emits sectionClicked;
    // lvFilesColumnClick does the rest.
    header->setSectionsClickable(true);
    header->setSectionsMovable(false);
    // One width for each column, in column order. The loop indexes this array up to ColumnCount,
    // so a new column needs its width added here. The four add up to 455 of the list's 485 pixels.
    const int widths[] = {130, 130, 65, 130};
    for (int column = 0; column < TListEntriesModel::ColumnCount; ++column) {
        header->resizeSection(column, widths[column]);
    }
    FColumns =
        new TColumnStretch(lvFiles, {TListEntriesModel::colName, TListEntriesModel::colPreview});
}

void TFormQuorvel::CreateBottomBar(QWidget* client) {
    LblCopyright = Placed(new QLabel(tr("Copyright © 2026 the Quorvel developers"), client), 8,
                          BottomBarTop + 6, 265, 13);
    LblCopyright->setTextFormat(Qt::PlainText);
    ProgressBar1 = Placed(new TProgressBar(client), 328, BottomBarTop + 7, 98, 13);
    CreatePresetsButton(client);
    // The buttons are 75 wide and start 80 apart, which leaves gaps of 5. The last ends at 598 +
    // 75 = 673, level with the list's right edge at 188 + 485, 8 pixels short of the client width.
    BtnProcess = Placed(new TActionButton(ActProcess, client), 438, BottomBarTop, 75, 25);
    BtnAbout = Placed(new TActionButton(ActAbout, client), 518, BottomBarTop, 75, 25);
    BtnExit = Placed(new TActionButton(ActExit, client), 598, BottomBarTop, 75, 25);
    for (QPushButton* button : {BtnProcess, BtnAbout, BtnExit}) {
        button->setCursor(Qt::PointingHandCursor);
        button->setAutoDefault(false);
    }
    // Starts disabled because it clicks the same button that starts a run: were it enabled in an
    // idle window, Esc would begin renaming instead of cancelling it.
    FCancelKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    FCancelKey->setEnabled(false);
    connect(FCancelKey, &QShortcut::activated, BtnProcess, &QPushButton::click);
}

void TFormQuorvel::CreateActions() {
    ActProcess = new QAction(tr("Process"), this);
    ActAbout = new QAction(tr("About"), this);
    ActExit = new QAction(tr("Exit"), this);
    ActOpen1 = new QAction(tr("Open"), this);
    ActGoTo1 = new QAction(tr("Go To"), this);
    ActSelectAll1 = new QAction(tr("Select &All"), this);
    ActSelectAll1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    // Wherever the focus is in the window, also with the list's context menu open.
    ActSelectAll1->setShortcutContext(Qt::ApplicationShortcut);
    // A shortcut works only once its action belongs to a widget. Adding the action to the window
    // makes that independent of the context menu, which gets the same action later.
    addAction(ActSelectAll1);
    ActDeselectConflicts1 = new QAction(tr("&Deselect Entries in Conflict"), this);
    // Wherever the focus is in the window; a text box keeps Ctrl+Z for its own undo.
    ActUndo1 = new QAction(tr("&Undo Last Run"), this);
    ActUndo1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    addAction(ActUndo1);
    CreateUndoHistory();
}

void TFormQuorvel::CreateMenus() {
    PopupMenu2 = new QMenu(this);
    PopupMenu2->addAction(ActOpen1);
    PopupMenu2->setDefaultAction(ActOpen1);
    PopupMenu2->addAction(ActGoTo1);
    PopupMenu2->addSeparator();
    PopupMenu2->addAction(ActSelectAll1);
    PopupMenu2->addAction(ActUndo1);
    PopupMenu2->addAction(ActUndoHistory1);
    PopupMenu2->addAction(ActDeselectConflicts1);
}

void TFormQuorvel::CreateTimers() {
    TmrFiles = new QTimer(this);
    TmrPreviews = new QTimer(this);
    // Both timers take FChangeDelay as it stands now, so SetChangeDelay has to be called before
    // the window is created to count here. Starting a running QTimer begins its wait anew: with
    // 500 ms, changes at 0, 200 and 400 ms give a single timeout at 900 ms.
    for (QTimer* timer : {TmrFiles, TmrPreviews}) {
        timer->setSingleShot(true);
        timer->setInterval(FChangeDelay);
    }
    // Unlike the other three this timer repeats, so once started it ticks until it is stopped.
    TmrValues = new QTimer(this);
    TmrValues->setInterval(ValuesInterval);
    TmrListing = new QTimer(this);
    // Single-shot, so the next tick comes only after a new start. A tick that takes longer than
    // the interval cannot have another one waiting behind it.
    TmrListing->setSingleShot(true);
    TmrListing->setInterval(ListingInterval);
}

void TFormQuorvel::ConnectControls() {
    // Makes a slot from a handler without arguments. The lambdas copy the handler's pointer,
    // because the parameter is gone by the time a signal fires. They take no arguments, so the
    // checked flag of QAction::triggered is dropped.
    const auto guarded = [this](void (TFormQuorvel::*handler)()) {
        return [this, handler] { Guarded([this, handler] { (this->*handler)(); }); };
    };
    connect(ActProcess, &QAction::triggered, this, guarded(&TFormQuorvel::ActProcessExecute));
    connect(ActAbout, &QAction::triggered, this, guarded(&TFormQuorvel::ActAboutExecute));
    connect(ActExit, &QAction::triggered, this, guarded(&TFormQuorvel::ActExitExecute));
    connect(ActOpen1, &QAction::triggered, this, guarded(&TFormQuorvel::ActOpen1Execute));
    connect(ActGoTo1, &QAction::triggered, this, guarded(&TFormQuorvel::ActGoTo1Execute));
    connect(ActSelectAll1, &QAction::triggered, this, guarded(&TFormQuorvel::ActSelectAll1Execute));
    connect(ActDeselectConflicts1, &QAction::triggered, this,
            guarded(&TFormQuorvel::ActDeselectConflicts1Execute));
    connect(ActUndo1, &QAction::triggered, this, guarded(&TFormQuorvel::ActUndo1Execute));
    connect(ActUndoHistory1, &QAction::triggered, this,
            guarded(&TFormQuorvel::ActUndoHistory1Execute));
    connect(FFolderControls, &TFolderControls::DesktopClick, this,
            guarded(&TFormQuorvel::Desktop1Click));
    connect(FFolderControls, &TFolderControls::DocumentsClick, this,
            guarded(&TFormQuorvel::Documents1Click));
    connect(FFolderControls, &TFolderControls::ApplicationDataClick, this,
            guarded(&TFormQuorvel::ApplicationData1Click));
    connect(FFolderControls, &TFolderControls::TemporaryClick, this,
            guarded(&TFormQuorvel::Temporary1Click));
    // Signals whose argument the handler needs get a lambda of their own, as guarded fits only
    // handlers without parameters.
    connect(FFolderControls, &TFolderControls::UserFolderClick, this,
            [this](TUserFolder folder) { Guarded([this, folder] { UserFolderClick(folder); }); });
    connect(FFolderControls, &TFolderControls::GoToFolderClick, this,
            guarded(&TFormQuorvel::GoToFolder1Click));
    connect(PopupMenu2, &QMenu::aboutToShow, this, guarded(&TFormQuorvel::PopupMenu2Popup));
    // A scroll area reports this point in its viewport's coordinates. Mapped through lvFiles
    // itself, the menu would open too high by the height of the header.
    connect(lvFiles, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu2->popup(lvFiles->viewport()->mapToGlobal(at)); });
    connect(lvFiles, &TFileListView::DoubleClick, this, guarded(&TFormQuorvel::lvFilesDblClick));
    connect(lvFiles->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { Guarded([this, column] { lvFilesColumnClick(column); }); });
    // Bound to the selection model that exists now. Giving lvFiles another model later would
    // replace it, and the user's selection would no longer reach the entries until this is
    // connected again.
    connect(lvFiles->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                // Capturing by reference relies on Guarded making the call before it returns, as
                // the two selections live only as long as the signal.
                Guarded([&] { SelectionToEntries(selected, deselected); });
            });
    connect(TmrFiles, &QTimer::timeout, this, guarded(&TFormQuorvel::TmrFilesTimer));
    connect(TmrPreviews, &QTimer::timeout, this, guarded(&TFormQuorvel::TmrPreviewsTimer));
    connect(TmrValues, &QTimer::timeout, this, guarded(&TFormQuorvel::TmrValuesTimer));
    connect(TmrListing, &QTimer::timeout, this, guarded(&TFormQuorvel::TmrListingTimer));
    // A change of folder and a change of masks share one handler, as either one makes the listed
    // entries out of date.
    connect(FFolderControls, &TFolderControls::FileMasksChange, this,
            guarded(&TFormQuorvel::edFileMasksChange));
    connect(FFolderControls, &TFolderControls::DirectoryChange, this,
            guarded(&TFormQuorvel::edFileMasksChange));
    ConnectGivenEntries();
    connect(FRuleBoxes, &TRuleBoxes::Changed, this, guarded(&TFormQuorvel::edNameValueStrChange));
    connect(FTreeLook, &TTreeLookControls::Changed, this,
            guarded(&TFormQuorvel::cbIncludeSubFoldersClick));
}

void TFormQuorvel::SetTabOrder() {
    const QList<QWidget*> order = FFolderControls->TabOrder()
                                  << lvFiles << FRuleBoxes->TabOrder() << FTreeLook->TabOrder()
                                  << QList<QWidget*>{BtnPresets, BtnProcess, BtnAbout, BtnExit};
    // Each call links one pair of neighbours, so the chain holds only when the pairs are set from
    // first to last. A new control goes into the list above at the place where Tab should reach
    // it.
    for (qsizetype at = 1; at < order.size(); ++at) {
        setTabOrder(order[at - 1], order[at]);
    }
}

// The designed names, and names for assistive technology where no label names a control
// or where its shown value would stand in for its name.
void TFormQuorvel::NameControls() {
    // Held as QObject, since actions and timers are named here along with widgets.
    const std::pair<QObject*, const char*> designed[] = {
        {Label2, "Label2"},
        {LblStat, "LblStat"},
        {lvFiles, "lvFiles"},
        {LblCopyright, "LblCopyright"},
        {ProgressBar1, "ProgressBar1"},
        {BtnProcess, "BtnProcess"},
        {BtnAbout, "BtnAbout"},
        {BtnExit, "BtnExit"},
        {ActProcess, "ActProcess"},
        {ActAbout, "ActAbout"},
        {ActExit, "ActExit"},
        {ActOpen1, "ActOpen1"},
        {ActGoTo1, "ActGoTo1"},
        {ActSelectAll1, "ActSelectAll1"},
        {ActDeselectConflicts1, "ActDeselectConflicts1"},
        {ActUndo1, "ActUndo1"},
        {ActUndoHistory1, "ActUndoHistory1"},
        {PopupMenu2, "PopupMenu2"},
        {TmrFiles, "TmrFiles"},
        {TmrPreviews, "TmrPreviews"},
        {TmrValues, "TmrValues"},
        {TmrListing, "TmrListing"},
    };
    for (const auto& [control, name] : designed) {
        control->setObjectName(QString::fromLatin1(name));
    }
    lvFiles->setAccessibleName(tr("Files"));
    ProgressBar1->setAccessibleName(tr("Progress"));
    LblStat->setAccessibleDescription(tr("Focused entry: entries: selected entries"));
}

// The locale is read before the renamer, which is built with it, and the renamer comes before the
// controller, which keeps working on it.
void TFormQuorvel::FormCreate() {
    FBaseCaption = windowTitle();
    FProcessing = false;
    FLocale = ReadListLocale();
    FRenamer = std::make_unique<TFolderRenamer>(FLocale);
    CreateRunController();
    setMinimumSize(width(), MinimumHeight);
}

// The controller locks the window while its work goes (Process turns into Cancel), and the
// progress bar counts a run's or an Undo's steps.
void TFormQuorvel::CreateRunController() {
    // The callbacks hold this window and use its controls, so the controller must not outlive
    // them. The window is its parent, but FormDestroy deletes it earlier by hand.
    FRunControl = new TRunController(
        *FRenamer,
        {.Lock =
             [this](bool locked) {
                 FProcessing = locked;
                 UpdateControls();
             },
         .ShowProgress = [this](std::size_t count) { ShowProgress(static_cast<int>(count)); },
         .SetProgress =
             [this](std::size_t position) { SetProgress(static_cast<int>(position), 0); },
         .HideProgress = [this] { HideProgress(); }},
        this);
}

void TFormQuorvel::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Qt sends a show event each time a hidden window is shown again. The flag is set before
    // FormShow, so the start happens once even when FormShow fails partway.
    if (!FShown) {
        FShown = true;
        Guarded([this] { FormShow(); });
    }
}

void TFormQuorvel::FormShow() {
    ArrangeControls();
    // The dispatcher emits this each time the event loop has run out of events and is about to
    // wait, so the command state follows any change without being told. UpdateControls must
    // therefore stay quick and must not post events each time, or the loop would never rest.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            [this] { Guarded([this] { UpdateControls(); }); });
    // Last, as a settings file that cannot be read leaves the rest of the window working.
    LoadSettings();
}

void TFormQuorvel::ArrangeControls() {
    ProgressBar1->hide();
    FAnchors->Anchor(FFolderControls, akLeft | akTop | akBottom);
    // The casts give the braced list a single element type, which cannot be deduced from pointers
    // to different classes.
    for (QWidget* control : {static_cast<QWidget*>(FRuleBoxes), static_cast<QWidget*>(FTreeLook),
                             static_cast<QWidget*>(LblCopyright)}) {
        FAnchors->Anchor(control, akLeft | akBottom);
    }
    FAnchors->Anchor(lvFiles, akLeft | akTop | akRight | akBottom);
    for (QWidget* control : {static_cast<QWidget*>(BtnPresets), static_cast<QWidget*>(ProgressBar1),
                             static_cast<QWidget*>(BtnProcess), static_cast<QWidget*>(BtnAbout),
                             static_cast<QWidget*>(BtnExit)}) {
        FAnchors->Anchor(control, akRight | akBottom);
    }
    FAnchors->Anchor(LblStat, akTop | akRight);
    // Key 1 is Name ascending, as SortKey describes. It is set before the refill is scheduled, so
    // that the first listing already has an order.
    FRenamer->Sort(1);
    ScheduleRefill();
}

// Until the settings name a folder, the list opens on the user's documents, or on the
// home folder where there is no documents folder.
void TFormQuorvel::EnterFirstFolder() {
    for (const std::string& folder :
         {GetSpecialFolder(sfDocuments), QFile::encodeName(QDir::homePath()).toStdString()}) {
        // An empty path has to be skipped explicitly: QDir takes it for the current directory,
        // which exists, so the home folder would never be tried. When neither folder exists, none
        // is entered.
        if (!folder.empty() &&
            QDir(QFile::decodeName(QByteArray::fromStdString(folder))).exists()) {
            FFolderControls->EnterFolder(folder);
            return;
        }
    }
}

// Takes things apart from the user to the used. The timer stops first so that no tick finds the
// list half gone, the view lets go of the model before it is deleted, and the model and the
// controller go before the renamer both refer to.
void TFormQuorvel::FormDestroy() {
    TmrListing->stop();
    // Qt stacks override cursors, so one is taken off only if this window put one on. The exchange
    // clears the flag, which keeps a second call from removing someone else's.
    if (std::exchange(FListingCursor, false)) {
        QApplication::restoreOverrideCursor();
    }
    lvFiles->setModel(nullptr);
    FListModel.reset();
    // Deleting a child also removes it from its parent, so the window does not delete it again.
    delete std::exchange(FRunControl, nullptr);
    FRenamer.reset();
}

void TFormQuorvel::ActExitExecute() {
    // Goes through closeEvent, so Exit asks the same question as the window frame's close button.
    close();
}

void TFormQuorvel::closeEvent(QCloseEvent* event) {
    // Starts as false, so a query that fails before it answers leaves the window open.
    bool canClose = false;
    Guarded([this, &canClose] { canClose = FormCloseQuery(); });
    if (!canClose) {
        event->ignore();
        return;
    }
    // Guarded apart from the query: a failure while closing is dealt with there, and the event is
    // still accepted.
    Guarded([this] { FormClose(); });
    event->accept();
}

bool TFormQuorvel::eventFilter(QObject* watched, QEvent* event) {
    // A line edit claims Ctrl+A for its own select-all; the window takes it back for
    // Select All.
    if (event->type() == QEvent::ShortcutOverride) {
        // The cast is valid because a ShortcutOverride event is a QKeyEvent; the type has to be
        // checked first.
        const auto* key = static_cast<QKeyEvent*>(event);
        const auto* widget = qobject_cast<QWidget*>(watched);
        // Only widgets of this window are concerned, so a text box in a separate dialog keeps its
        // own Ctrl+A. Objects that are not widgets come through as null.
        if (widget != nullptr && widget->window() == this &&
            key->keyCombination() == ActSelectAll1->shortcut()[0]) {
            // Ignoring the event tells Qt that no widget claims the key, so it goes on to the
            // shortcuts and triggers ActSelectAll1. Returning true keeps the line edit from seeing
            // the event and accepting it.
            event->ignore();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
