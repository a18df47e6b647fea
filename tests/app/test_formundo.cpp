#include "app/messageboxes.h"
#include "windowfixture.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <memory>

// Undo Last Run as the window drives it, after runs of the window's own Process, with the
// journals in a temporary state folder.
class TestFormUndo : public QObject, private TRunFixture {
    Q_OBJECT

private:
    // Renames the rows with a name prefix through Process, confirmed.
    void RunPrefix(const char* text, std::initializer_list<int> rows) {
        Prefix(text, rows);
        const auto answer = Answer(QMessageBox::Yes);
        Process(Window());
        Idle();
        FAsked.clear();
    }

    // What the window does at its next idle moment: the commands enabled again after a run.
    void Idle() { AwaitSettled(Window()); }

    QString Folder() const { return QString::fromStdString(F->Folder); }

private slots:
    void init() {
        F = std::make_unique<TWindowOnFolder>(QStringList{"a.txt", "b.txt", "c.txt"});
        FAsked.clear();
    }

    void cleanup() { F.reset(); }

    // Chosen in the list's context menu, below Select All: asks with the folder and the
    // number of entries, renames them back and shows the folder as it now is. A second
    // Undo finds the run undone.
    void undoFromTheContextMenuRestoresTheRun() {
        RunPrefix("x", {0, 1});
        QCOMPARE(NamesOnDisk(F->Folder), QStringList({"c.txt", "xa.txt", "xb.txt"}));
        const QList<QAction*> items = Control<QMenu>(Window(), "PopupMenu2")->actions();
        QCOMPARE(items.indexOf(Control<QAction>(Window(), "ActUndo1")),
                 items.indexOf(Control<QAction>(Window(), "ActSelectAll1")) + 1);
        QCOMPARE(Control<QAction>(Window(), "ActUndo1")->text().remove('&'), "Undo Last Run");
        F->Desktop.Sounds.clear();
        const auto answer = Answer(QMessageBox::Yes);
        QTimer::singleShot(
            0, this, [&] { QTest::keyClick(Control<QMenu>(Window(), "PopupMenu2"), Qt::Key_U); });
        Control<QMenu>(Window(), "PopupMenu2")
            ->exec(Control<QTableView>(Window(), "lvFiles")->mapToGlobal(QPoint(10, 10)));
        AwaitSettled(Window());

        QCOMPARE(FAsked.size(), 1u);
        QCOMPARE(FAsked[0].Text,
                 "Undo the last run in " + Folder() + "? 2 entries get their old names back.");
        QCOMPARE(FAsked[0].Buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(NamesOnDisk(F->Folder), QStringList({"a.txt", "b.txt", "c.txt"}));
        QCOMPARE(Column(Window(), &TListEntry::Name), QStringList({"a.txt", "b.txt", "c.txt"}));
        QCOMPARE(F->Desktop.Sounds, std::vector<TSound>({TSound::Question, TSound::Information}));
        QVERIFY(Control<QProgressBar>(Window(), "ProgressBar1")->isHidden());

        Idle();
        UndoLastRun(Window());
        QCOMPARE(FAsked.size(), 2u);
        QCOMPARE(FAsked[1].Icon, QMessageBox::Information);
        QCOMPARE(FAsked[1].Text, "The last run in " + Folder() + " was undone already.");
    }

    // Before any run there is nothing to undo; No leaves the run as it is.
    void nothingToUndoAndNo() {
        const auto answer = Answer(QMessageBox::No);
        UndoLastRun(Window());
        QCOMPARE(FAsked.size(), 1u);
        QCOMPARE(FAsked[0].Icon, QMessageBox::Information);
        QCOMPARE(FAsked[0].Text, "There is no run to undo.");

        RunPrefix("x", {0});
        const auto no = Answer(QMessageBox::No);
        UndoLastRun(Window());
        QCOMPARE(FAsked.back().Icon, QMessageBox::Question);
        QCOMPARE(NamesOnDisk(F->Folder), QStringList({"b.txt", "c.txt", "xa.txt"}));
    }

    // An entry renamed again since the run, and one whose old name was taken meanwhile,
    // are left alone and named in one message at the end; the others get their names back.
    void skippedEntriesAreNamedInOneMessage() {
        RunPrefix("x", {0, 1, 2});
        QDir folder(Folder());
        QVERIFY(folder.rename("xb.txt", "yb.txt"));
        MakeEntries(Folder(), {"c.txt"});
        const auto answer = Answer(QMessageBox::Yes);
        UndoLastRun(Window());

        QCOMPARE(NamesOnDisk(F->Folder), QStringList({"a.txt", "c.txt", "xc.txt", "yb.txt"}));
        QCOMPARE(FAsked.size(), 2u);
        QCOMPARE(FAsked[0].Text,
                 "Undo the last run in " + Folder() + "? 1 entries get their old names back.");
        QCOMPARE(FAsked[1].Icon, QMessageBox::Warning);
        QCOMPARE(FAsked[1].Text, "2 entries did not get their old names back:\n"
                                 "'xc.txt' to 'c.txt': its old name is taken\n"
                                 "'xb.txt' to 'b.txt': it was renamed, moved or deleted since the "
                                 "run");
        QCOMPARE(Column(Window(), &TListEntry::Name),
                 QStringList({"a.txt", "c.txt", "xc.txt", "yb.txt"}));
    }

    // During Undo the window is locked as for a run, and Cancel (also with no entry
    // selected) stops it between two steps; Undo again finishes the job.
    void aCancelledUndoCanBeFinishedLater() {
        RunPrefix("x", {0, 1, 2});
        Control<QTableView>(Window(), "lvFiles")->clearSelection();
        bool lockedAsForARun = false;
        const auto answer = Answer(QMessageBox::Yes, [&] {
            AwaitIdle();
            lockedAsForARun = Control<QAction>(Window(), "ActProcess")->text() == "Cancel" &&
                              Control<QAction>(Window(), "ActProcess")->isEnabled() &&
                              !Control<QAction>(Window(), "ActUndo1")->isEnabled() &&
                              !Control<QTableView>(Window(), "lvFiles")->isEnabled() &&
                              Window().Busy();
            Control<QAction>(Window(), "ActProcess")->trigger();
        });
        UndoLastRun(Window());
        QVERIFY(lockedAsForARun);
        QCOMPARE(NamesOnDisk(F->Folder), QStringList({"c.txt", "xa.txt", "xb.txt"}));
        QCOMPARE(FAsked.size(), 1u);

        Idle();
        const auto again = Answer(QMessageBox::Yes);
        UndoLastRun(Window());
        QCOMPARE(FAsked.back().Text,
                 "Undo the last run in " + Folder() + "? 2 entries get their old names back.");
        QCOMPARE(NamesOnDisk(F->Folder), QStringList({"a.txt", "b.txt", "c.txt"}));
    }

    // Ctrl+Z undoes wherever the focus is, except in a text box, which keeps it.
    void ctrlZ_data() {
        QTest::addColumn<bool>("inTextBox");
        QTest::newRow("in the list") << false;
        QTest::newRow("in the masks box") << true;
    }
    void ctrlZ() {
        QFETCH(bool, inTextBox);
        QVERIFY(QTest::qWaitForWindowActive(&Window()));
        QWidget* focus = inTextBox
                             ? static_cast<QWidget*>(Control<QLineEdit>(Window(), "edFileMasks"))
                             : Control<QTableView>(Window(), "lvFiles");
        focus->setFocus();
        QTest::keyClicks(Control<QLineEdit>(Window(), "edFileMasks"), "*.txt");
        Control<QTimer>(Window(), "TmrFiles")->stop();
        const auto answer = Answer(QMessageBox::No);
        QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(FAsked.size(), inTextBox ? 0u : 1u);
        QCOMPARE(Control<QLineEdit>(Window(), "edFileMasks")->text().isEmpty(), inTextBox);
    }

    // A journal that cannot be written keeps the run from starting: the message says why,
    // and nothing is renamed.
    void aRunWithoutItsJournalRenamesNothing() {
        MakeEntries(F->Folders.Root(), {"state"});
        Prefix("x", {0});
        const auto answer = Answer(QMessageBox::Yes);
        Process(Window());
        QCOMPARE(FAsked.size(), 2u);
        QCOMPARE(FAsked[1].Icon, QMessageBox::Critical);
        QVERIFY2(FAsked[1].Text.startsWith("Could not write the journal of this run"),
                 qPrintable(FAsked[1].Text));
        QCOMPARE(NamesOnDisk(F->Folder), QStringList({"a.txt", "b.txt", "c.txt"}));
    }
};

QUORVEL_APP_TEST_MAIN(TestFormUndo)
#include "test_formundo.moc"
