#include "app/editnamesdialog.h"
#include "app/messageboxes.h"
#include "windowfixture.h"

#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QDialogButtonBox>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

// Names given by hand in the window: a Preview edited in place, the selected names edited
// as text, kept through the rules until cleared, refilled or renamed, and renamed, checked
// and undone like any Preview.
class TestFormHandEdits : public QObject, private TRunFixture {
    Q_OBJECT

private:
    QTableView* List() { return Control<QTableView>(Window(), "lvFiles"); }
    QModelIndex PreviewCell(int row) {
        return List()->model()->index(row, TListEntriesModel::colPreview);
    }
    const TListEntry& Entry(int row) {
        return Window().ListModel().Entries()[static_cast<std::size_t>(row)];
    }
    bool Italic(int row) { return PreviewCell(row).data(Qt::FontRole).value<QFont>().italic(); }
    bool ViewSelects(int row) { return List()->selectionModel()->isRowSelected(row, {}); }
    QLineEdit* Editor() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }
    QAction* Action(const char* name) {
        AwaitSettled(Window());
        return Control<QAction>(Window(), name);
    }

    // Focuses the row in the list, with the window active and the selection left as it
    // is, and presses F2 once the commands are up to date, as after an idle moment.
    void PressF2On(int row) {
        QVERIFY(QTest::qWaitForWindowActive(&Window()));
        List()->selectionModel()->setCurrentIndex(List()->model()->index(row, 0),
                                                  QItemSelectionModel::NoUpdate);
        List()->setFocus();
        AwaitSettled(Window());
        QTest::keyClick(List(), Qt::Key_F2);
    }

    // Ends the edit with the key; Enter keeps it once the events due are handled.
    void EndEdit(Qt::Key key) {
        QTest::keyClick(Editor(), key);
        QCoreApplication::processEvents();
    }

    // The text dialog opened from the list's context menu, with the work done on it while
    // it is open; the dialog is closed with Cancel if the work left it open.
    void WithTextDialog(const std::function<void(TEditNamesDialog&)>& work) {
        QAction* command = Action("ActEditNamesAsText1");
        QTimer::singleShot(0, this, [this, work] {
            auto* dialog = Window().findChild<TEditNamesDialog*>();
            QVERIFY(dialog != nullptr);
            work(*dialog);
            if (dialog->isVisible()) {
                dialog->reject();
            }
        });
        command->trigger();
    }

    static QPlainTextEdit* NewNames(TEditNamesDialog& dialog) {
        return Control<QPlainTextEdit>(dialog, "edNewNames");
    }
    static void PressOk(TEditNamesDialog& dialog) {
        Control<QDialogButtonBox>(dialog, "ButtonBox")->button(QDialogButtonBox::Ok)->click();
    }

private slots:
    void init() {
        F = std::make_unique<TWindowOnFolder>(QStringList{"a.txt", "b.txt", "c.txt"});
        FAsked.clear();
    }

    void cleanup() { F.reset(); }

    // F2 opens the focused entry's Preview, brought up to date, in a line edit: Enter
    // keeps a changed name as a name by hand, drawn in italics with its tooltip and the
    // entry selected; Esc leaves the Preview to the rules.
    void f2EditsThePreviewInPlace_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("kept");
        QTest::newRow("Enter keeps") << int(Qt::Key_Return) << true;
        QTest::newRow("Esc drops") << int(Qt::Key_Escape) << false;
    }
    void f2EditsThePreviewInPlace() {
        QFETCH(int, key);
        QFETCH(bool, kept);
        Prefix("x", {0});
        Control<QLineEdit>(Window(), "edNameValueStr")->setText("y");
        PressF2On(1);
        QVERIFY(Editor() != nullptr);
        QCOMPARE(Editor()->text(), "b.txt");
        QTest::keyClicks(Editor(), "hand.txt");
        EndEdit(Qt::Key(key));

        QCOMPARE(Column(Window(), &TListEntry::Preview),
                 QStringList({"ya.txt", kept ? "hand.txt" : "b.txt", "c.txt"}));
        QCOMPARE(Entry(1).PreviewState, kept ? psByHand : psRuled);
        QCOMPARE(Italic(1), kept);
        QVERIFY(!Italic(0));
        QCOMPARE(PreviewCell(1).data(Qt::ToolTipRole).toString(),
                 kept ? "edited by hand" : QString());
        QCOMPARE(Entry(1).Selected, kept);
        QCOMPARE(ViewSelects(1), kept);
        QVERIFY(ViewSelects(0));
        QCOMPARE(Action("ActClearHandEdits1")->isEnabled(), kept);
    }

    // Tab, or Down, keeps the edit and edits the next entry's Preview; the selection keeps
    // every entry edited. Enter with the name unchanged is no edit.
    void tabAndDownGoOnToTheNextEntry_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Tab") << int(Qt::Key_Tab);
        QTest::newRow("Down") << int(Qt::Key_Down);
    }
    void tabAndDownGoOnToTheNextEntry() {
        QFETCH(int, key);
        PressF2On(0);
        QTest::keyClicks(Editor(), "one.txt");
        QTest::keyClick(Editor(), Qt::Key(key));
        QVERIFY(Editor() != nullptr);
        QCOMPARE(Editor()->text(), "b.txt");
        QCOMPARE(List()->currentIndex().row(), 1);
        QTest::keyClicks(Editor(), "two.txt");
        QTest::keyClick(Editor(), Qt::Key(key));
        EndEdit(Qt::Key_Return);

        QCOMPARE(Column(Window(), &TListEntry::Preview),
                 QStringList({"one.txt", "two.txt", "c.txt"}));
        QCOMPARE(Entry(2).PreviewState, psRuled);
        QVERIFY(ViewSelects(0) && ViewSelects(1) && !ViewSelects(2));
        QCOMPARE(Window().ListModel().SelectedCount(), 2);
    }

    // The commands are at the end of the list's context menu, each usable when it has
    // something to work on.
    void theCommandsInTheContextMenu() {
        const QList<QAction*> items = Control<QMenu>(Window(), "PopupMenu2")->actions();
        QCOMPARE(items.mid(items.size() - 3),
                 QList<QAction*>({Action("ActEditNewName1"), Action("ActEditNamesAsText1"),
                                  Action("ActClearHandEdits1")}));
        QCOMPARE(Action("ActEditNewName1")->shortcut(), QKeySequence(Qt::Key_F2));
        QVERIFY(!Action("ActEditNewName1")->isEnabled());
        QVERIFY(!Action("ActEditNamesAsText1")->isEnabled());
        QVERIFY(!Action("ActClearHandEdits1")->isEnabled());
        SelectRows(Window(), {1});
        List()->setCurrentIndex(List()->model()->index(1, 0));
        QVERIFY(Action("ActEditNewName1")->isEnabled());
        QVERIFY(Action("ActEditNamesAsText1")->isEnabled());
    }

    // A double-click keeps opening the entry; only F2 and the menu edit.
    void aDoubleClickOpensAndDoesNotEdit() {
        List()->setCurrentIndex(List()->model()->index(1, 0));
        QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {},
                           List()->visualRect(PreviewCell(1)).center());
        QCOMPARE(F->Desktop.Opened.size(), 1u);
        QVERIFY(List()->viewport()->findChild<QLineEdit*>() == nullptr);
    }

    // Later passes of the rules leave a name by hand as it is; Clear Hand Edits gives it
    // back to them, and has nothing to do afterwards.
    void rulesKeepAHandEditUntilItIsCleared() {
        Prefix("x", {0, 1, 2});
        QVERIFY(List()->model()->setData(PreviewCell(1), "hand.txt"));
        Control<QLineEdit>(Window(), "edNameValueStr")->setText("y");
        AwaitSettled(Window());
        QCOMPARE(Column(Window(), &TListEntry::Preview),
                 QStringList({"ya.txt", "hand.txt", "yc.txt"}));

        Action("ActClearHandEdits1")->trigger();
        QCOMPARE(Column(Window(), &TListEntry::Preview),
                 QStringList({"ya.txt", "yb.txt", "yc.txt"}));
        QVERIFY(!Italic(1));
        QVERIFY(!Action("ActClearHandEdits1")->isEnabled());
    }

    // A refill drops the names by hand and tells how many; one without any tells nothing.
    void aRefillTellsHowManyHandEditsItDropped() {
        List()->model()->setData(PreviewCell(0), "one.txt");
        List()->model()->setData(PreviewCell(2), "three.txt");
        const auto answer = Answer(QMessageBox::Ok);
        ShowFolder(Window(), F->Folder);
        QCOMPARE(FAsked.size(), 1u);
        QCOMPARE(FAsked[0].Icon, QMessageBox::Information);
        QCOMPARE(FAsked[0].Text,
                 "The list was refilled: the names of 2 entries edited by hand were dropped.");
        QCOMPARE(Column(Window(), &TListEntry::Preview), QStringList({"a.txt", "b.txt", "c.txt"}));
        ShowFolder(Window(), F->Folder);
        QCOMPARE(FAsked.size(), 1u);
    }

    // A name by hand in conflict is drawn in italics and in the error colour, its tooltip
    // the reason first; Process refuses it.
    void aHandEditInConflict() {
        List()->model()->setData(PreviewCell(0), "b.txt");
        QCOMPARE(PreviewCell(0).data(Qt::ToolTipRole).toString(),
                 "taken by an existing file\nedited by hand");
        QCOMPARE(PreviewCell(0).data(Qt::ForegroundRole).value<QBrush>().color(),
                 QColor(0xC6, 0x28, 0x28));
        QVERIFY(Italic(0));
        const auto answer = Answer(QMessageBox::Yes);
        Process(Window());
        QCOMPARE(FAsked.size(), 1u);
        QCOMPARE(FAsked[0].Icon, QMessageBox::Warning);
        QCOMPARE(NamesOnDisk(F->Folder), QStringList({"a.txt", "b.txt", "c.txt"}));
    }

    // Names by hand alone make Process usable; it renames them, with no edit possible
    // during the run, forgets them, and Undo gives the old names back.
    void processAndUndoWithHandEdits() {
        List()->model()->setData(PreviewCell(0), "one.txt");
        List()->model()->setData(PreviewCell(2), "three.txt");
        QVERIFY(Action("ActProcess")->isEnabled());
        bool editableDuringRun = true;
        {
            const auto answer = Answer(QMessageBox::Yes, [&] {
                editableDuringRun = PreviewCell(1).flags().testFlag(Qt::ItemIsEditable);
            });
            Process(Window());
        }
        QVERIFY(!editableDuringRun);
        QCOMPARE(NamesOnDisk(F->Folder), QStringList({"b.txt", "one.txt", "three.txt"}));
        QVERIFY(!Action("ActClearHandEdits1")->isEnabled());

        FAsked.clear();
        const auto answer = Answer(QMessageBox::Yes);
        UndoLastRun(Window());
        QCOMPARE(NamesOnDisk(F->Folder), QStringList({"a.txt", "b.txt", "c.txt"}));
        QCOMPARE(FAsked.size(), 1u);
    }

    // The dialog shows the selected entries in list order, names beside new names in a
    // fixed-pitch font; OK keeps only the lines changed, as names by hand.
    void editNamesAsTextKeepsTheChangedLines() {
        Prefix("x", {2, 0});
        WithTextDialog([](TEditNamesDialog& dialog) {
            QCOMPARE(Control<QPlainTextEdit>(dialog, "edOldNames")->toPlainText(), "a.txt\nc.txt");
            QVERIFY(Control<QPlainTextEdit>(dialog, "edOldNames")->isReadOnly());
            QCOMPARE(NewNames(dialog)->toPlainText(), "xa.txt\nxc.txt");
            const QFontMetrics metrics(NewNames(dialog)->font());
            QCOMPARE(metrics.horizontalAdvance("iiii"), metrics.horizontalAdvance("MMMM"));
            QVERIFY(Control<QLabel>(dialog, "LblLeftOut")->isHidden());
            NewNames(dialog)->setPlainText("xa.txt\nnew.txt\n");
            PressOk(dialog);
        });
        QCOMPARE(Column(Window(), &TListEntry::Preview),
                 QStringList({"xa.txt", "b.txt", "new.txt"}));
        QCOMPARE(Entry(0).PreviewState, psRuled);
        QCOMPARE(Entry(2).PreviewState, psByHand);
        QVERIFY(Italic(2));
    }

    // OK refuses text it cannot map line by line to the entries, says why, keeps the text
    // and puts the cursor on the line at fault; nothing is edited.
    void editNamesAsTextRefusesWhatItCannotMap_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("cursorLine");
        QTest::newRow("a line fewer") << "x\ny"
                                      << "The text has 2 lines for 3 entries." << 1;
        QTest::newRow("a line more") << "a\nb\nc\nd"
                                     << "The text has 4 lines for 3 entries." << 3;
        QTest::newRow("an empty line") << "a\n\nc"
                                       << "Line 2 is empty." << 1;
        QTest::newRow("a path") << "a\nb\nsub/c"
                                << "Line 3 holds \"/\"." << 2;
    }
    void editNamesAsTextRefusesWhatItCannotMap() {
        QFETCH(QString, text);
        QFETCH(QString, error);
        QFETCH(int, cursorLine);
        SelectRows(Window(), {0, 1, 2});
        const auto answer = Answer(QMessageBox::Ok);
        bool stillOpen = false;
        WithTextDialog([&](TEditNamesDialog& dialog) {
            NewNames(dialog)->setPlainText(text);
            PressOk(dialog);
            stillOpen = dialog.isVisible();
            QCOMPARE(NewNames(dialog)->toPlainText(), text);
            QCOMPARE(NewNames(dialog)->textCursor().blockNumber(), cursorLine);
        });
        QVERIFY(stillOpen);
        QCOMPARE(FAsked.size(), 1u);
        QCOMPARE(FAsked[0].Icon, QMessageBox::Warning);
        QCOMPARE(FAsked[0].Text, error);
        QCOMPARE(Column(Window(), &TListEntry::Preview), QStringList({"a.txt", "b.txt", "c.txt"}));
    }

    // An entry whose name holds a line break is left out of the text and named greyed
    // below it; the lines still belong to the entries around it.
    void aNameWithALineBreakIsLeftAsItIs() {
        F = std::make_unique<TWindowOnFolder>(QStringList{"a.txt", "b\nreak.txt", "c.txt"});
        SelectRows(Window(), {0, 1, 2});
        WithTextDialog([](TEditNamesDialog& dialog) {
            QCOMPARE(NewNames(dialog)->toPlainText(), "a.txt\nc.txt");
            const QLabel* leftOut = Control<QLabel>(dialog, "LblLeftOut");
            QVERIFY(!leftOut->isHidden() && !leftOut->isEnabled());
            QVERIFY2(leftOut->text().endsWith(QString("b") + QChar(0x21B5) + "reak.txt"),
                     qPrintable(leftOut->text()));
            NewNames(dialog)->setPlainText("a.txt\nz.txt");
            PressOk(dialog);
        });
        QCOMPARE(Column(Window(), &TListEntry::Preview),
                 QStringList({"a.txt", "b\nreak.txt", "z.txt"}));
        QCOMPARE(Entry(1).PreviewState, psRuled);
    }
};

QUORVEL_APP_TEST_MAIN(TestFormHandEdits)
#include "test_formhandedits.moc"
