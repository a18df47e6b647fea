#include "app/actionbutton.h"
#include "app/directorylistbox.h"
#include "app/messageboxes.h"
#include "tests/support/exfatcard.h"
#include "windowfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>

// Process and Cancel: the rename run as the window drives it.
class TestFormRun : public QObject, private TRunFixture {
    Q_OBJECT

private:
    void Process() { ::Process(Window()); }

private slots:
    // A window on a folder of a.txt, b.txt and c.txt, last written in 2001.
    void init() {
        F = std::make_unique<TWindowOnFolder>(QStringList{"a.txt", "b.txt", "c.txt"});
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
            const timespec times[2] = {{978350400, 0}, {978350400, 0}};
            utimensat(AT_FDCWD, (F->Folder + "/" + name).c_str(), times, 0);
        }
        FAsked.clear();
        ShowFolder(Window(), F->Folder);
    }

    void cleanup() { F.reset(); }

    // Yes renames the selected entries on disk and in the list, stamps them, and sorts the
    // list again; the unselected entry keeps its name and date.
    void aConfirmedRunRenamesAndSortsAgain() {
        Prefix("z", {0});
        Control<QCheckBox>(Window(), "cbSetDateToNow")->setChecked(true);
        const auto answer = Answer(QMessageBox::Yes);
        const QString oldModified = ShownColumn(Window(), 3)[0];
        Process();

        QCOMPARE(FAsked.size(), 1u);
        QCOMPARE(FAsked[0].Text,
                 "Are you sure to rename selected files?\n1 entry will be renamed, 1 stamped.");
        QCOMPARE(FAsked[0].Buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(NamesOnDisk(F->Folder), QStringList({"b.txt", "c.txt", "za.txt"}));
        QCOMPARE(Column(Window(), &TListEntry::Name), QStringList({"b.txt", "c.txt", "za.txt"}));
        const QStringList modified = ShownColumn(Window(), 3);
        QCOMPARE(modified[0], oldModified);
        QVERIFY(modified[2] != oldModified);
        const QString renamed = QString::fromStdString(F->Folder + "/za.txt");
        QVERIFY(QFileInfo(renamed).lastModified().secsTo(QDateTime::currentDateTime()) < 60);
        QCOMPARE(F->Desktop.Sounds, std::vector<TSound>({TSound::Question, TSound::Information}));
        QVERIFY(Control<QProgressBar>(Window(), "ProgressBar1")->isHidden());
        QVERIFY(Window().close());
    }

    // Process is offered only for a plan that renames or stamps; the question counts what the
    // run will do, and the status line what it did, until the selection changes.
    void countsBeforeAndAfterARun() {
        auto* process = Control<QAction>(Window(), "ActProcess");
        auto* status = Control<QLabel>(Window(), "LblStat");
        Prefix("", {0, 1});
        AwaitSettled(Window());
        QVERIFY(!process->isEnabled());
        Control<QCheckBox>(Window(), "cbSetDateToNow")->setChecked(true);
        AwaitSettled(Window());
        QVERIFY(process->isEnabled());
        Control<QCheckBox>(Window(), "cbSetDateToNow")->setChecked(false);

        Prefix("z", {0, 1});
        AwaitSettled(Window());
        QVERIFY(process->isEnabled());
        const auto answer = Answer(QMessageBox::Yes);
        Process();
        QCOMPARE(FAsked.size(), 1u);
        QVERIFY2(FAsked[0].Text.endsWith("\n2 entries will be renamed."),
                 qPrintable(FAsked[0].Text));
        QCOMPARE(NamesOnDisk(F->Folder), QStringList({"c.txt", "za.txt", "zb.txt"}));
        QTest::qWait(100);
        AwaitSettled(Window());
        QCOMPARE(status->text(), "2 entries renamed");
        QVERIFY(!process->isEnabled());

        SelectRows(Window(), {0});
        AwaitSettled(Window());
        QVERIFY2(status->text().endsWith(": 3: 3"), qPrintable(status->text()));
    }

    // A renamed sub-folder shows under its new name in the folder list as well.
    void aRenamedSubFolderShowsInTheFolderList() {
        MakeEntries(QString::fromStdString(F->Folder), {"sub/"});
        ShowFolder(Window(), F->Folder);
        Prefix("x", {0});
        const auto answer = Answer(QMessageBox::Yes);
        Process();
        const QAbstractItemModel* folders =
            Control<TDirectoryListBox>(Window(), "DirectoryListBox1")->model();
        const auto shown = [folders](const QString& name) {
            return folders->match(folders->index(0, 0), Qt::DisplayRole, name, -1, Qt::MatchExactly)
                .size();
        };
        QCOMPARE(shown("sub"), 0);
        QCOMPARE(shown("xsub"), 1);
    }

    // No changes nothing, sounds nothing more, and leaves the window idle.
    void noChangesNothing() {
        Prefix("z", {0, 1});
        const auto answer = Answer(QMessageBox::No);
        Process();
        QCOMPARE(NamesOnDisk(F->Folder), QStringList({"a.txt", "b.txt", "c.txt"}));
        QCOMPARE(Column(Window(), &TListEntry::Name), QStringList({"a.txt", "b.txt", "c.txt"}));
        QCOMPARE(F->Desktop.Sounds, std::vector<TSound>({TSound::Question}));
        QVERIFY(Window().close());
    }

    // A selection with a conflict that its Preview shows, here a name taken by a file that
    // the masks hide, is refused before the question: one message says how many and why,
    // and nothing is renamed.
    void aConflictRefusesTheRun() {
        MakeEntries(QString::fromStdString(F->Folder), {"xb.txt"});
        Control<QLineEdit>(Window(), "edFileMasks")->setText("?.txt");
        AwaitSettled(Window());
        Prefix("x", {0, 1});
        QCOMPARE(Window().ListModel().Conflict(1), rcTaken);
        const auto answer = Answer(QMessageBox::Yes);
        Process();

        QCOMPARE(FAsked.size(), 1u);
        QCOMPARE(FAsked[0].Icon, QMessageBox::Warning);
        QCOMPARE(FAsked[0].Text, "1 selected entry is in conflict, so nothing was renamed:\n"
                                 "'b.txt' to 'xb.txt': taken by an existing file");
        QCOMPARE(NamesOnDisk(F->Folder), QStringList({"a.txt", "b.txt", "c.txt", "xb.txt"}));
        QCOMPARE(F->Desktop.Sounds, std::vector<TSound>({TSound::Error}));
    }

    // Changes made just before Process, whose preview pass is not due yet, are previewed and
    // checked first: the run does what the list shows when it asks.
    void processPreviewsWhatIsDueFirst() {
        MakeEntries(QString::fromStdString(F->Folder), {"xb.txt"});
        ShowFolder(Window(), F->Folder);
        const TDesignedChangeDelay designed;
        SelectRows(Window(), {0, 1});
        Control<QComboBox>(Window(), "cbbNameMode")->setCurrentIndex(1);
        Control<QLineEdit>(Window(), "edNameValueStr")->setText("x");
        QVERIFY(Control<QTimer>(Window(), "TmrPreviews")->isActive());
        const auto answer = Answer(QMessageBox::Yes);
        Process();

        QCOMPARE(FAsked.size(), 1u);
        QCOMPARE(FAsked[0].Icon, QMessageBox::Warning);
        QCOMPARE(NamesOnDisk(F->Folder), QStringList({"a.txt", "b.txt", "c.txt", "xb.txt"}));
        QCOMPARE(Column(Window(), &TListEntry::Preview),
                 QStringList({"xa.txt", "xb.txt", "c.txt", "xb.txt"}));
    }

    // A failure during the run stops it with the message and the system's reason, shown
    // once the run has been cleaned up and the list read again; the rename before it stays
    // done, and the name that was taken is listed.
    void aFailureStopsTheRunAndSaysWhy() {
        Prefix("x", {0, 1});
        // Taken after the plan was made: the run's own rename finds it.
        MakeEntries(QString::fromStdString(F->Folder), {"xb.txt"});
        bool idleWhenShown = false;
        const auto answer = TMessageBoxAnswerer([&](const TMessageBoxRequest& request) {
            FAsked.push_back(request);
            idleWhenShown =
                Control<QProgressBar>(Window(), "ProgressBar1")->isHidden() && !Window().Busy();
            return request.Icon == QMessageBox::Question ? QMessageBox::Yes : QMessageBox::Ok;
        });
        Process();

        QCOMPARE(FAsked.size(), 2u);
        QCOMPARE(FAsked[1].Icon, QMessageBox::Critical);
        QCOMPARE(FAsked[1].Text, "Could not rename 'b.txt' to 'xb.txt'. File exists.");
        QVERIFY(idleWhenShown);
        QCOMPARE(NamesOnDisk(F->Folder), QStringList({"b.txt", "c.txt", "xa.txt", "xb.txt"}));
        QCOMPARE(Column(Window(), &TListEntry::Name),
                 QStringList({"b.txt", "c.txt", "xa.txt", "xb.txt"}));
        QCOMPARE(F->Desktop.Sounds, std::vector<TSound>({TSound::Question}));
    }

    // A file replaced under its name since the list was read is not what the user saw: the
    // run renames nothing and says so, and the entry's next preview is of the new file,
    // which the next run renames.
    void aFileReplacedSinceTheListingIsNotRenamed() {
        Prefix("x", {0, 1});
        const QString folder = QString::fromStdString(F->Folder);
        MakeEntries(folder, {"new.txt"});
        QCOMPARE(std::rename(QFile::encodeName(folder + "/new.txt").constData(),
                             QFile::encodeName(folder + "/b.txt").constData()),
                 0);
        TRenameConflict conflictWhenTold = rcNone;
        const auto answer = TMessageBoxAnswerer([&](const TMessageBoxRequest& request) {
            FAsked.push_back(request);
            conflictWhenTold = Window().ListModel().Conflict(1);
            return request.Icon == QMessageBox::Question ? QMessageBox::Yes : QMessageBox::Ok;
        });
        Process();

        QCOMPARE(FAsked.size(), 2u);
        QCOMPARE(FAsked[1].Text, "1 selected entry is in conflict, so nothing was renamed:\n"
                                 "'b.txt' to 'xb.txt': changed since it was listed");
        QCOMPARE(NamesOnDisk(F->Folder), QStringList({"a.txt", "b.txt", "c.txt"}));
        QCOMPARE(conflictWhenTold, rcChanged);
        QCOMPARE(Window().ListModel().Conflict(1), rcNone);
        Process();
        QCOMPARE(NamesOnDisk(F->Folder), QStringList({"c.txt", "xa.txt", "xb.txt"}));
    }

    // On a camera card, whose renames cannot refuse to replace, Process warns first, naming
    // the file system, and renames only when the user takes the risk.
    void onACardProcessAsksWhetherToRiskReplacing() {
        const TExfatCard card;
        if (!card.SkipReason().empty()) {
            QSKIP(card.SkipReason().c_str());
        }
        const QString folder = QString::fromStdString(card.Path());
        MakeEntries(folder, {"a.txt", "b.txt"});
        ShowFolder(Window(), card.Path());
        Prefix("x", {0});
        QMessageBox::StandardButton takeTheRisk = QMessageBox::No;
        const auto answer = TMessageBoxAnswerer([&](const TMessageBoxRequest& request) {
            FAsked.push_back(request);
            return request.Icon == QMessageBox::Warning ? takeTheRisk : QMessageBox::Yes;
        });
        Process();
        QCOMPARE(FAsked.size(), 1u);
        QCOMPARE(FAsked[0].Buttons, QMessageBox::Yes | QMessageBox::No);
        QVERIFY(FAsked[0].Text.contains("(fuseblk) cannot rename without the risk"));
        QVERIFY(FAsked[0].Text.endsWith("\nRename anyway?"));
        QCOMPARE(NamesOnDisk(card.Path()), QStringList({"a.txt", "b.txt"}));

        takeTheRisk = QMessageBox::Yes;
        Process();
        QCOMPARE(FAsked.size(), 3u);
        QCOMPARE(NamesOnDisk(card.Path()), QStringList({"b.txt", "xa.txt"}));
        // The window leaves the card before it is unmounted.
        ShowFolder(Window(), F->Folder);
    }

    // A second press of Process, or Esc, lets the current entry finish and stops the run
    // before the next one.
    void aCancelStopsAfterTheCurrentEntry_data() {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Process pressed again") << false;
        QTest::newRow("Esc") << true;
    }
    void aCancelStopsAfterTheCurrentEntry() {
        QFETCH(bool, byEscape);
        QVERIFY(QTest::qWaitForWindowActive(&Window()));
        Prefix("x", {0, 1, 2});
        const auto answer = Answer(QMessageBox::Yes, [&] {
            QCOMPARE(Control<QAction>(Window(), "ActProcess")->text(), "Cancel");
            if (byEscape) {
                QTest::keyClick(&Window(), Qt::Key_Escape);
            } else {
                QTest::mouseClick(Control<QPushButton>(Window(), "BtnProcess"), Qt::LeftButton);
            }
        });
        Process();
        QCOMPARE(NamesOnDisk(F->Folder), QStringList({"b.txt", "c.txt", "xa.txt"}));
        QCOMPARE(F->Desktop.Sounds,
                 std::vector<TSound>({TSound::Question, TSound::Warning, TSound::Information}));
        QVERIFY(Window().close());
    }

    // The window will not close during a run, with the error sound; afterwards it closes.
    void closingIsRefusedDuringARun() {
        Prefix("x", {0, 1});
        bool closed = true;
        const auto answer = Answer(QMessageBox::Yes, [&] { closed = Window().close(); });
        Process();
        QVERIFY(!closed);
        QCOMPARE(NamesOnDisk(F->Folder), QStringList({"c.txt", "xa.txt", "xb.txt"}));
        QCOMPARE(F->Desktop.Sounds,
                 std::vector<TSound>({TSound::Question, TSound::Error, TSound::Information}));
        QVERIFY(Window().close());
    }

    // A preview pass between two entries changes nothing of the run: every entry gets
    // the name it was shown with when the run was confirmed.
    void aPreviewPassDuringTheRunLosesNothing() {
        Prefix("x", {0, 1, 2});
        const auto answer = Answer(QMessageBox::Yes, [&] { FireTimer(Window(), "TmrPreviews"); });
        Process();
        QCOMPARE(NamesOnDisk(F->Folder), QStringList({"xa.txt", "xb.txt", "xc.txt"}));
        QCOMPARE(Column(Window(), &TListEntry::Name), QStringList({"xa.txt", "xb.txt", "xc.txt"}));
    }

    // A refill between two entries ends the run, also when it puts the same name at the
    // same place: the entry now shown unselected is not renamed.
    void aRefillDuringTheRunEndsIt() {
        // The masks list the entries in their own order, which a refill during the run
        // keeps, as nothing is sorted while a run is in progress.
        Control<QLineEdit>(Window(), "edFileMasks")->setText("a.txt,b.txt,c.txt");
        AwaitSettled(Window());
        Prefix("x", {1});
        const auto answer = Answer(QMessageBox::Yes, [&] { FireTimer(Window(), "TmrFiles"); });
        Process();
        QCOMPARE(NamesOnDisk(F->Folder), QStringList({"a.txt", "b.txt", "c.txt"}));
        QCOMPARE(Column(Window(), &TListEntry::Name), QStringList({"a.txt", "b.txt", "c.txt"}));
        QCOMPARE(Window().ListModel().SelectedCount(), 0);
    }
};

QUORVEL_APP_TEST_MAIN(TestFormRun)
#include "test_formrun.moc"
