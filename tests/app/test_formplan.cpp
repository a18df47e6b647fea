#include "app/messageboxes.h"
#include "app/spinedit.h"
#include "windowfixture.h"

#include <QAction>
#include <QBrush>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <memory>

// The rename plan in the window: conflicts shown in the Preview column before Process,
// and the jobs that only a planned run can do, a shift of numbered names and a swap.
class TestFormPlan : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TWindowOnFolder> F;

    TFormQuorvel& Window() { return F->Window; }

    void ShowOn(const QStringList& names, const QString& masks = {}) {
        F = std::make_unique<TWindowOnFolder>(names);
        Control<QLineEdit>(Window(), "edFileMasks")->setText(masks);
        AwaitSettled(Window());
    }

    // The tooltip of every row's Preview, empty where it has none; a tooltip always comes
    // with a colour of its own, the error colour for a conflict and a grey for a second
    // listing, and the same description for assistive technology, and the Name beside it
    // keeps its own colour.
    QStringList Conflicts() {
        const QAbstractItemModel* model = Control<QTableView>(Window(), "lvFiles")->model();
        QStringList reasons;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex preview = model->index(row, TListEntriesModel::colPreview);
            const QString reason = preview.data(Qt::ToolTipRole).toString();
            const bool coloured = preview.data(Qt::ForegroundRole).canConvert<QBrush>();
            const bool errorColour = preview.data(Qt::ForegroundRole).value<QBrush>().color() ==
                                     QColor(0xC6, 0x28, 0x28);
            if (coloured != !reason.isEmpty() ||
                (coloured && errorColour == (reason == "listed twice")) ||
                preview.data(Qt::AccessibleDescriptionRole).toString() != reason ||
                model->index(row, TListEntriesModel::colName).data(Qt::ForegroundRole).isValid()) {
                return {"coloured and tooltip disagree in row " + QString::number(row)};
            }
            reasons.append(reason);
        }
        return reasons;
    }

    void Process() {
        const TMessageBoxAnswerer yes([](const TMessageBoxRequest& request) {
            return request.Icon == QMessageBox::Question ? QMessageBox::Yes : QMessageBox::Ok;
        });
        ::Process(Window());
    }

    // Renumbers the selected entries' names from the start, in list order.
    void Renumber(int start) {
        Control<QAction>(Window(), "ActSelectAll1")->trigger();
        Control<QComboBox>(Window(), "cbbNumberMode")->setCurrentIndex(nmNameReplace);
        Control<TSpinEdit>(Window(), "edNumberStart")->SetValue(start);
        AwaitSettled(Window());
    }

    QString Contents(const QString& name) {
        QFile file(QString::fromStdString(F->Folder) + "/" + name);
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }

    void Write(const QString& name, const QByteArray& contents) {
        QFile file(QString::fromStdString(F->Folder) + "/" + name);
        file.open(QIODevice::WriteOnly);
        file.write(contents);
    }

private slots:
    void cleanup() { F.reset(); }

    // Every selected row gets the name rule; the Preview column shows the reason of each
    // conflict, as the plan finds it with the masks' hidden names and after a sort.
    void conflictColourAndTooltip_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("masks");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("reasons");
        QTest::addColumn<QStringList>("reasonsReversed");
        const QString taken = "taken by an existing file";
        const QString same = "the same new name as another entry";
        const QString invalid = "not a valid name";
        QTest::newRow("taken by a file the masks hide")
            << QStringList{"a.txt", "b.txt", "xa.txt"} << "a.txt b.txt" << int(tmPrefix) << "x"
            << QStringList{taken, ""} << QStringList{"", taken};
        QTest::newRow("taken by an entry that keeps its name")
            << QStringList{"a.txt", "b.txt"} << "" << int(tmReplace) << "b"
            << QStringList{taken, ""} << QStringList{"", taken};
        QTest::newRow("the same new name")
            << QStringList{"ab.txt", "ac.txt", "d.txt"} << "" << int(tmLeft) << ""
            << QStringList{same, same, ""} << QStringList{"", same, same};
        QTest::newRow("listed twice, the later listing marked")
            << QStringList{"a.txt", "b.txt"} << "a.txt *.txt" << int(tmPrefix) << "x"
            << QStringList{"", "listed twice", ""} << QStringList{"", "", "listed twice"};
        QTest::newRow("not a valid name")
            << QStringList{"a.txt", "b.txt"} << "" << int(tmReplace) << "x/y"
            << QStringList{invalid, invalid} << QStringList{invalid, invalid};
    }
    void conflictColourAndTooltip() {
        QFETCH(QStringList, names);
        QFETCH(QString, masks);
        QFETCH(int, mode);
        QFETCH(QString, value);
        QFETCH(QStringList, reasons);
        QFETCH(QStringList, reasonsReversed);
        ShowOn(names, masks);
        Control<QAction>(Window(), "ActSelectAll1")->trigger();
        Control<QComboBox>(Window(), "cbbNameMode")->setCurrentIndex(mode);
        Control<QLineEdit>(Window(), "edNameValueStr")->setText(value);
        Control<TSpinEdit>(Window(), "edNameValueInt")->SetValue(1);
        AwaitSettled(Window());
        QCOMPARE(Conflicts(), reasons);

        // Conflicts belong to rows: after the list is reversed by Name they are found anew.
        ClickColumn(Window(), TListEntriesModel::colName);
        QCOMPARE(Conflicts(), reasonsReversed);
    }

    // "Deselect Entries in Conflict" leaves out each entry in conflict, and then those that
    // its staying puts in conflict (b.txt, whose new name xb.txt now stays), so that the
    // rest can be processed; the view shows the selection that is left.
    void deselectEntriesInConflict() {
        ShowOn({"a.txt", "xa.txt", "b.txt", "xb.txt", "xxb.txt", "c.txt"},
               "a.txt xa.txt b.txt xb.txt c.txt");
        Control<QAction>(Window(), "ActSelectAll1")->trigger();
        Control<QComboBox>(Window(), "cbbNameMode")->setCurrentIndex(tmPrefix);
        Control<QLineEdit>(Window(), "edNameValueStr")->setText("x");
        AwaitSettled(Window());
        auto* deselect = Control<QAction>(Window(), "ActDeselectConflicts1");
        QVERIFY(deselect->isEnabled());
        QVERIFY(Control<QMenu>(Window(), "PopupMenu2")->actions().contains(deselect));

        deselect->trigger();
        QStringList selected;
        for (const TListEntry& entry : Window().ListModel().Entries()) {
            if (entry.Selected) {
                selected.append(QString::fromUtf8(entry.Name.c_str()));
            }
        }
        QCOMPARE(selected, QStringList({"a.txt", "c.txt", "xa.txt"}));
        QCOMPARE(Control<QTableView>(Window(), "lvFiles")->selectionModel()->selectedRows().size(),
                 3);
        QCOMPARE(Conflicts().join(""), QString());
        AwaitSettled(Window());
        QVERIFY(!deselect->isEnabled());
        Process();
        QCOMPARE(NamesOnDisk(F->Folder),
                 QStringList({"b.txt", "xa.txt", "xb.txt", "xc.txt", "xxa.txt", "xxb.txt"}));
    }

    // A name that two masks list is renamed once, and its other listing takes the new name.
    void aNameListedTwiceIsRenamedOnce() {
        ShowOn({"a.txt", "b.txt"}, "a.txt *.txt");
        Control<QAction>(Window(), "ActSelectAll1")->trigger();
        Control<QComboBox>(Window(), "cbbNameMode")->setCurrentIndex(tmPrefix);
        Control<QLineEdit>(Window(), "edNameValueStr")->setText("x");
        AwaitSettled(Window());
        Process();
        QCOMPARE(NamesOnDisk(F->Folder), QStringList({"xa.txt", "xb.txt"}));
        QCOMPARE(Column(Window(), &TListEntry::Name), QStringList({"xa.txt", "xa.txt", "xb.txt"}));
    }

    // Numbered names shifted up by one through Process: each entry moves to the name that
    // the next one frees.
    void aShiftOfNumberedNames() {
        ShowOn({"1.txt", "2.txt", "3.txt"});
        for (const char* name : {"1.txt", "2.txt", "3.txt"}) {
            Write(name, name);
        }
        Renumber(2);
        QCOMPARE(Conflicts(), QStringList({"", "", ""}));
        Process();
        QCOMPARE(NamesOnDisk(F->Folder), QStringList({"2.txt", "3.txt", "4.txt"}));
        QCOMPARE(Contents("4.txt"), "3.txt");
        QCOMPARE(Contents("2.txt"), "1.txt");
    }

    // Two names swapped through Process, by numbering them in reverse order; Undo swaps
    // them back.
    void aSwapAndItsUndo() {
        ShowOn({"1.txt", "2.txt"});
        Write("1.txt", "one");
        Write("2.txt", "two");
        ClickColumn(Window(), TListEntriesModel::colName);
        Renumber(1);
        QCOMPARE(Column(Window(), &TListEntry::Preview), QStringList({"1.txt", "2.txt"}));
        Process();
        QCOMPARE(NamesOnDisk(F->Folder), QStringList({"1.txt", "2.txt"}));
        QCOMPARE(Contents("1.txt"), "two");
        QCOMPARE(Contents("2.txt"), "one");

        AwaitSettled(Window()); // the idle moment after the run
        const TMessageBoxAnswerer yes([](const TMessageBoxRequest&) { return QMessageBox::Yes; });
        UndoLastRun(Window());
        QCOMPARE(NamesOnDisk(F->Folder), QStringList({"1.txt", "2.txt"}));
        QCOMPARE(Contents("1.txt"), "one");
        QCOMPARE(Contents("2.txt"), "two");
    }
};

QUORVEL_APP_TEST_MAIN(TestFormPlan)
#include "test_formplan.moc"
