#include "app/undohistorydialog.h"
#include "windowfixture.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>
#include <sys/stat.h>

// The Undo History dialog after runs of the window's own Process in two folders, with the
// journals in a temporary state folder.
class TestFormHistory : public QObject, private TRunFixture {
    Q_OBJECT

private:
    std::string FOther;

    // Lists the folder and renames its rows with a name prefix through Process, confirmed.
    void RunPrefix(const std::string& folder, const char* text, std::initializer_list<int> rows) {
        ShowFolder(Window(), folder);
        Prefix(text, rows);
        const auto answer = Answer(QMessageBox::Yes);
        Process(Window());
        AwaitSettled(Window());
        FAsked.clear();
    }

    TUndoHistoryDialog* Dialog() { return Window().findChild<TUndoHistoryDialog*>(); }
    QTableView* Runs() { return Dialog()->tvRuns; }

    // Each row's folder, entries and state, and whether it tells when the run was.
    QStringList Listed() {
        QStringList rows;
        const QAbstractItemModel* model = Runs()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList texts;
            for (int column = 1; column < model->columnCount(); ++column) {
                texts << model->index(row, column).data().toString();
            }
            if (model->index(row, 0).data().toString().isEmpty()) {
                texts << "no time";
            }
            rows << texts.join(" | ");
        }
        return rows;
    }

    QString Shown(const std::string& folder) { return QString::fromStdString(folder); }

    void SelectRun(int row) { Runs()->setCurrentIndex(Runs()->model()->index(row, 0)); }

private slots:
    void init() {
        F = std::make_unique<TWindowOnFolder>(QStringList{"a.txt", "b.txt", "c.txt"});
        FOther = F->Folders.Path("other");
        QDir().mkpath(Shown(FOther));
        MakeEntries(Shown(FOther), {"d.txt", "e.txt"});
        FAsked.clear();
    }

    void cleanup() { F.reset(); }

    // Chosen below Undo Last Run; runs in two folders, newest first, each with its state.
    // Open while the window runs, the dialog is locked and then lists the new run too.
    void listsTheRunsOfTwoFolders() {
        const QList<QAction*> items = Control<QMenu>(Window(), "PopupMenu2")->actions();
        QCOMPARE(items.indexOf(Control<QAction>(Window(), "ActUndoHistory1")),
                 items.indexOf(Control<QAction>(Window(), "ActUndo1")) + 1);
        Control<QAction>(Window(), "ActUndoHistory1")->trigger();
        QVERIFY(Dialog()->isVisible());
        QCOMPARE(Listed(), QStringList());
        QVERIFY(!Dialog()->BtnUndo->isEnabled());
        QCOMPARE(Runs()->accessibleName(), "Runs");
        QCOMPARE(Runs()->model()->headerData(0, Qt::Horizontal).toString(), "When");

        RunPrefix(F->Folder, "x", {0, 1});
        RunPrefix(FOther, "y", {0});
        const auto answer = Answer(QMessageBox::Yes);
        UndoLastRun(Window());
        bool locked = false;
        ShowFolder(Window(), F->Folder);
        Prefix("z", {2});
        const auto duringRun = Answer(QMessageBox::Yes, [&] {
            AwaitIdle();
            locked = !Dialog()->isEnabled();
        });
        Process(Window());
        QVERIFY(locked);
        AwaitSettled(Window());
        QCOMPARE(NamesOnDisk(F->Folder), QStringList({"c.txt", "xa.txt", "zxb.txt"}));
        QCOMPARE(Listed(),
                 QStringList({Shown(F->Folder) + " | 1 | done", Shown(FOther) + " | 1 | undone",
                              Shown(F->Folder) + " | 2 | done"}));
        // The run selected before stays selected.
        QCOMPARE(Runs()->currentIndex().row(), 2);
    }

    // An older run, one of whose entries a later run renamed again, is undone from the
    // dialog by Enter in the list: asked first, locked as Undo Last Run, the entry renamed
    // again skipped and named, the window's list and the dialog's refreshed. A run undone
    // already is told as such.
    void undoOfAnOlderRun() {
        RunPrefix(F->Folder, "x", {0, 1});
        RunPrefix(FOther, "y", {0});
        RunPrefix(F->Folder, "z", {2});
        ShowFolder(Window(), F->Folder);
        Control<QAction>(Window(), "ActUndoHistory1")->trigger();
        QVERIFY(QTest::qWaitForWindowActive(Dialog()));
        SelectRun(2);
        bool locked = false;
        const auto answer = Answer(QMessageBox::Yes, [&] {
            AwaitIdle();
            locked = !Dialog()->isEnabled() &&
                     !Control<QPushButton>(Window(), "BtnPresets")->isEnabled() &&
                     Control<QAction>(Window(), "ActProcess")->text() == "Cancel" &&
                     Control<QProgressBar>(Window(), "ProgressBar1")->isVisible();
        });
        QTest::keyClick(Runs(), Qt::Key_Return);

        QTRY_VERIFY(locked);
        AwaitSettled(Window());
        QCOMPARE(NamesOnDisk(F->Folder), QStringList({"a.txt", "c.txt", "zxb.txt"}));
        QCOMPARE(FAsked.size(), 2u);
        QCOMPARE(FAsked[0].Text,
                 "Undo the run in " + Shown(F->Folder) + "? 1 entries get their old names back.");
        QCOMPARE(FAsked[1].Icon, QMessageBox::Warning);
        QCOMPARE(FAsked[1].Text, "1 entries did not get their old names back:\n"
                                 "'xb.txt' to 'b.txt': it was renamed, moved or deleted since the "
                                 "run");
        QCOMPARE(Column(Window(), &TListEntry::Name), QStringList({"a.txt", "c.txt", "zxb.txt"}));
        QVERIFY(Control<QProgressBar>(Window(), "ProgressBar1")->isHidden());
        QCOMPARE(Listed().last(), Shown(F->Folder) + " | 2 | partly undone");
        QCOMPARE(Runs()->currentIndex().row(), 2);

        AwaitSettled(Window());
        FAsked.clear();
        SelectRun(1);
        QTest::mouseClick(Dialog()->BtnUndo, Qt::LeftButton);
        AwaitSettled(Window());
        SelectRun(0);
        QTest::mouseClick(Dialog()->BtnUndo, Qt::LeftButton);
        AwaitSettled(Window());
        QCOMPARE(FAsked.size(), 2u);
        QCOMPARE(FAsked[0].Text,
                 "Undo the run in " + Shown(FOther) + "? 1 entries get their old names back.");
        QCOMPARE(FAsked[1].Text,
                 "Undo the run in " + Shown(F->Folder) + "? 1 entries get their old names back.");
        QCOMPARE(NamesOnDisk(FOther), QStringList({"d.txt", "e.txt"}));
        // Undone in the folder the window shows, the run refreshes its list.
        QCOMPARE(Column(Window(), &TListEntry::Name), QStringList({"a.txt", "c.txt", "xb.txt"}));
        FAsked.clear();
        SelectRun(1);
        QTest::mouseClick(Dialog()->BtnUndo, Qt::LeftButton);
        QCOMPARE(FAsked.size(), 1u);
        QCOMPARE(FAsked[0].Icon, QMessageBox::Information);
        QCOMPARE(FAsked[0].Text, "The run in " + Shown(FOther) + " was undone already.");
    }

    // Undo of a run undone already tells so and leaves the window's list as it was: the
    // same entries selected and the same one focused.
    void undoOfAnUndoneRunKeepsTheSelection() {
        RunPrefix(F->Folder, "x", {0});
        Control<QAction>(Window(), "ActUndoHistory1")->trigger();
        QVERIFY(QTest::qWaitForWindowActive(Dialog()));
        SelectRun(0);
        {
            const auto answer = Answer(QMessageBox::Yes);
            QTest::mouseClick(Dialog()->BtnUndo, Qt::LeftButton);
        }
        AwaitSettled(Window());
        SelectRows(Window(), {1});
        QTableView* list = Control<QTableView>(Window(), "lvFiles");
        list->selectionModel()->setCurrentIndex(list->model()->index(1, 0),
                                                QItemSelectionModel::NoUpdate);
        FAsked.clear();
        const auto answer = Answer(QMessageBox::Yes);
        QTest::mouseClick(Dialog()->BtnUndo, Qt::LeftButton);
        AwaitSettled(Window());
        QCOMPARE(FAsked.size(), 1u);
        QCOMPARE(FAsked[0].Text, "The run in " + Shown(F->Folder) + " was undone already.");
        QCOMPARE(list->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(list->selectionModel()->selectedRows()[0].row(), 1);
        QCOMPARE(Window().ListModel().SelectedCount(), 1u);
        QCOMPARE(list->currentIndex().row(), 1);
    }

    // A run stopped by Cancel shows where it stopped; a journal folder that others may write
    // to lists no run, and the dialog says why under the list.
    void aCancelledRunAndAFolderOthersMayWriteTo() {
        ShowFolder(Window(), F->Folder);
        Prefix("x", {0, 1, 2});
        const auto answer = Answer(QMessageBox::Yes, [&] {
            QTest::mouseClick(Control<QPushButton>(Window(), "BtnProcess"), Qt::LeftButton);
        });
        Process(Window());
        AwaitSettled(Window());
        Control<QAction>(Window(), "ActUndoHistory1")->trigger();
        QCOMPARE(Listed(), QStringList({Shown(F->Folder) + " | 1 | cancelled after 1 of 3"}));
        QVERIFY(Dialog()->LblProblem->isHidden());

        const std::string journals = F->Folders.Path("state") + "/quorvel";
        QCOMPARE(chmod(journals.c_str(), 0777), 0);
        Dialog()->Refresh();
        QCOMPARE(Listed(), QStringList());
        QVERIFY(!Dialog()->LblProblem->isHidden());
        QCOMPARE(Dialog()->LblProblem->text(), "Quorvel does not trust '" + Shown(journals) +
                                                   "': others may write to it. Run chmod go-w '" +
                                                   Shown(journals) + "'.");
    }

    // Open Folder enters the selected run's folder in the window.
    void openFolder() {
        RunPrefix(FOther, "y", {0});
        RunPrefix(F->Folder, "x", {0});
        Control<QAction>(Window(), "ActUndoHistory1")->trigger();
        SelectRun(1);
        QTest::mouseClick(Dialog()->BtnOpenFolder, Qt::LeftButton);
        AwaitSettled(Window());
        QCOMPARE(Column(Window(), &TListEntry::Name), QStringList({"e.txt", "yd.txt"}));
    }
};

QUORVEL_APP_TEST_MAIN(TestFormHistory)
#include "test_formhistory.moc"
