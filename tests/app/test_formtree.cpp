#include "app/listentriesmodel.h"
#include "app/spinedit.h"
#include "settings/settings.h"
#include "windowfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QSpinBox>
#include <QTest>
#include <memory>
#include <unistd.h>

// Folder trees in the window: "Include sub-folders" with its depth and the kinds listed,
// the entries shown by their paths, numbering per folder, and the look kept in the settings.
class TestFormTree : public QObject, private TRunFixture {
    Q_OBJECT

private:
    QCheckBox* IncludeSubFolders() { return Control<QCheckBox>(Window(), "cbIncludeSubFolders"); }

    // The Name column sorted, so that a comparison does not depend on the listing's order.
    QStringList SortedNames() {
        QStringList names = ShownColumn(Window(), TListEntriesModel::colName);
        names.sort();
        return names;
    }

    // Ticks or clears "Include sub-folders" as the user does, and waits for the refill.
    void ClickIncludeSubFolders() {
        IncludeSubFolders()->click();
        AwaitSettled(Window());
    }

    void SetDepth(int depth) {
        Control<QSpinBox>(Window(), "edSubFolderDepth")->setValue(depth);
        AwaitSettled(Window());
    }

    void ChooseKinds(int item) {
        ChooseMode(Window(), "cbListKinds", item);
        AwaitSettled(Window());
    }

    // Numbers the selected entries by replacing their names, padded to two digits.
    void NumberNames() {
        ChooseMode(Window(), "cbbNumberMode", nmNameReplace);
        Control<TSpinEdit>(Window(), "edNumberPad")->SetValue(2);
        AwaitSettled(Window());
    }

private slots:
    void init() {
        F = std::make_unique<TWindowOnFolder>(QStringList{
            "a.txt", "2024/07/deep/", "2024/07/IMG_1.jpg", "2024/x.jpg", "2024/07/deep/d.txt"});
        FAsked.clear();
    }

    void cleanup() { F.reset(); }

    // Ticked, the list holds the entries of every level by their paths; the depth stops the
    // walk at its level, the kinds leave out files or folders, and cleared the list is the
    // folder's own again.
    void subFoldersAreListedByTheirPathsToTheDepthAndKindsChosen() {
        QCOMPARE(SortedNames(), QStringList({"2024", "a.txt"}));
        QVERIFY(!Control<QSpinBox>(Window(), "edSubFolderDepth")->isEnabled());
        ClickIncludeSubFolders();
        QVERIFY(Control<QSpinBox>(Window(), "edSubFolderDepth")->isEnabled());
        QCOMPARE(Control<QSpinBox>(Window(), "edSubFolderDepth")->text(), "all");
        QCOMPARE(SortedNames(), QStringList({"2024", "2024/07", "2024/07/IMG_1.jpg", "2024/07/deep",
                                             "2024/07/deep/d.txt", "2024/x.jpg", "a.txt"}));
        SetDepth(1);
        QCOMPARE(SortedNames(), QStringList({"2024", "2024/07", "2024/x.jpg", "a.txt"}));
        ChooseKinds(1);
        QCOMPARE(SortedNames(), QStringList({"2024/x.jpg", "a.txt"}));
        ChooseKinds(2);
        QCOMPARE(SortedNames(), QStringList({"2024", "2024/07"}));
        ClickIncludeSubFolders();
        QCOMPARE(SortedNames(), QStringList({"2024"}));
        ChooseKinds(0);
        QCOMPARE(SortedNames(), QStringList({"2024", "a.txt"}));
    }

    // The masks apply to the names at every level, and the header sorts the tree as it
    // sorts one folder: reversed by Name, every entry is still listed.
    void masksAndSortingApplyToTheTree() {
        ClickIncludeSubFolders();
        Control<QLineEdit>(Window(), "edFileMasks")->setText("*.jpg");
        AwaitSettled(Window());
        QCOMPARE(SortedNames(), QStringList({"2024/07/IMG_1.jpg", "2024/x.jpg"}));
        ClickColumn(Window(), TListEntriesModel::colName);
        AwaitSettled(Window());
        QCOMPARE(Window().SortKey(), -1);
        QCOMPARE(SortedNames(), QStringList({"2024/07/IMG_1.jpg", "2024/x.jpg"}));
    }

    // The Preview shows the new own name; under a folder renamed too its tooltip gives the
    // whole new path, also for an entry not renamed itself, and an entry whose folders keep
    // their names has no such note.
    void previewTooltipGivesTheNewPathUnderARenamedFolder() {
        ClickIncludeSubFolders();
        SetDepth(1);
        const QStringList names = ShownColumn(Window(), TListEntriesModel::colName);
        const auto rowOf = [&names](const QString& path) {
            return static_cast<int>(names.indexOf(path));
        };
        Prefix("x_", {rowOf("2024"), rowOf("2024/x.jpg"), rowOf("a.txt")});
        const QAbstractItemModel& model = Window().ListModel();
        const auto note = [&](const QString& path) {
            return model
                .data(model.index(rowOf(path), TListEntriesModel::colPreview), Qt::ToolTipRole)
                .toString();
        };
        QCOMPARE(
            model.data(model.index(rowOf("2024/x.jpg"), TListEntriesModel::colPreview)).toString(),
            "x_x.jpg");
        QVERIFY2(note("2024/x.jpg").contains("x_2024/x_x.jpg"), qPrintable(note("2024/x.jpg")));
        QVERIFY2(note("2024/07").contains("x_2024/07"), qPrintable(note("2024/07")));
        QVERIFY(!note("a.txt").contains("/"));
    }

    // "Number per folder" restarts the count in each folder, in the Previews and in the run;
    // cleared, the count runs through the list.
    void numberPerFolderRestartsTheCountInEachFolder() {
        MakeEntries(QString::fromStdString(F->Folder),
                    {"A/", "B/", "A/1.mp3", "A/2.mp3", "B/1.mp3"});
        ClickIncludeSubFolders();
        ChooseKinds(1);
        Control<QLineEdit>(Window(), "edFileMasks")->setText("*.mp3");
        AwaitSettled(Window());
        QCOMPARE(ShownColumn(Window(), TListEntriesModel::colName),
                 QStringList({"A/1.mp3", "A/2.mp3", "B/1.mp3"}));
        Choose(Window(), "ActSelectAll1");
        NumberNames();
        QCOMPARE(ShownColumn(Window(), TListEntriesModel::colPreview),
                 QStringList({"01.mp3", "02.mp3", "03.mp3"}));
        QVERIFY(Control<QCheckBox>(Window(), "cbNumberPerFolder")->isEnabled());
        Control<QCheckBox>(Window(), "cbNumberPerFolder")->click();
        AwaitSettled(Window());
        QVERIFY(Window().RuleSet().NumberPerFolder);
        QCOMPARE(ShownColumn(Window(), TListEntriesModel::colPreview),
                 QStringList({"01.mp3", "02.mp3", "01.mp3"}));
        const auto answer = Answer(QMessageBox::Yes);
        Process(Window());
        QCOMPARE(NamesOnDisk(F->Folder + "/A"), QStringList({"01.mp3", "02.mp3"}));
        QCOMPARE(NamesOnDisk(F->Folder + "/B"), QStringList({"01.mp3"}));
    }

    // A folder the listing cannot read leaves its entries out, and the status line says how
    // many folders could not be read and names the first.
    void theStatusLineNamesAFolderThatCouldNotBeRead() {
        if (geteuid() == 0) {
            QSKIP("root reads every folder");
        }
        const QString locked = QString::fromStdString(F->Folder) + "/2024/07";
        QVERIFY(QFile::setPermissions(locked, {}));
        ClickIncludeSubFolders();
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        AwaitIdle();
        const QLabel* status = Control<QLabel>(Window(), "LblStat");
        QVERIFY2(status->toolTip().contains("1 folder could not be read: '2024/07'"),
                 qPrintable(status->toolTip()));
        QVERIFY(status->text().endsWith(": 4: 0"));
        ClickIncludeSubFolders();
        QCOMPARE(status->toolTip(), QString());
    }

    // The look and "Number per folder" are kept in the settings file and come back at the
    // next start, in the controls and in the list.
    void theLookSurvivesARestart() {
        ClickIncludeSubFolders();
        SetDepth(2);
        ChooseKinds(2);
        Control<QCheckBox>(Window(), "cbNumberPerFolder")->setChecked(true);
        QVERIFY(Window().close());
        const TSettings saved = ::LoadSettings(TIniFile(SettingsPath(RunningExecutablePath())));
        QVERIFY(saved.Look.Recursive);
        QCOMPARE(saved.Look.Depth, 2u);
        QVERIFY(saved.Look.Kinds == TListKinds::Folders);
        QVERIFY(saved.Rules.NumberPerFolder);

        TFormQuorvel again;
        again.show();
        AwaitSettled(again);
        QVERIFY(Control<QCheckBox>(again, "cbIncludeSubFolders")->isChecked());
        QCOMPARE(Control<QSpinBox>(again, "edSubFolderDepth")->value(), 2);
        QCOMPARE(Control<QComboBox>(again, "cbListKinds")->currentIndex(), 2);
        QVERIFY(Control<QCheckBox>(again, "cbNumberPerFolder")->isChecked());
        QStringList names = ShownColumn(again, TListEntriesModel::colName);
        names.sort();
        QCOMPARE(names, QStringList({"2024", "2024/07", "2024/07/deep"}));
    }
};

QUORVEL_APP_TEST_MAIN(TestFormTree)
#include "test_formtree.moc"
