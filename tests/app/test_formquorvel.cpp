/*
 * Drives the main window through its real widgets and checks what it shows, enables, labels and
 * places, and how its file list fills, sorts and selects. Each test function, and each data row,
 * gets a new window and a new temporary folder, so no state passes between them. A test usually
 * puts entries into the folder, has the window list them, changes controls or sends keys and
 * clicks, and then reads the widgets or the list model. Titles, button states, box layout and the
 * status text are read after AwaitSettled, while folder moves, sorting and selection are read at
 * once. The timing tests set the designed change delay and watch the refill timer or the model's
 * resets.
 */
#include "app/actionbutton.h"
#include "app/directorylistbox.h"
#include "app/drivecombobox.h"
#include "app/filelistview.h"
#include "app/foldercontrols.h"
#include "app/formquorvel.h"
#include "app/listentriesmodel.h"
#include "app/messageboxes.h"
#include "app/ruleboxes.h"
#include "app/spinedit.h"
#include "app/typinglimitedit.h"
#include "tests/app/windowfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <memory>
#include <unistd.h>

// The main window driven as the user drives it, on real temporary folders.
class TestFormQuorvel : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls the private slots by name: init before and cleanup after each test function,
    // once per data row where a function of the same name with _data supplies rows. A renamed test
    // must take its _data function with it, or QFETCH finds no columns.
    void init();
    void cleanup();
    void opensOnDocumentsWithEveryModeUnchanged();
    void ruleControlsCarryTheirDesignedNames();
    void windowControlsCarryTheirDesignedNames();
    void statusLine_data();
    void statusLine();
    void titleShowsLastFolderOrRoot();
    void titleChangeInLetterCaseIsAssigned();
    void processNeedsSelectionAndRule_data();
    void processNeedsSelectionAndRule();
    void valueBoxesFollowMode_data();
    void valueBoxesFollowMode();
    void extensionListsEmptyItemShowsNoBox();
    void findBoxMarksAPatternThatDoesNotCompile();
    void numberingBoxesFollowNumberMode();
    void idleUpdateChangesNothing();
    void lockedWhileProcessing();
    void burstOfChangesGivesOneRefill();
    void theFolderItOpensOnIsListedAtOnce();
    void driveSelectorFollowsAndMovesTheFolderList();
    void choosingTheShownDriveKeepsTheFolder();
    void folderControlsCarryTheirDesignedNames();
    void refillListsFoldersFirstUnselected();
    void anEmptyListSaysWhatTheMasksHide();
    void columnClicksSortAndCaption();
    void sortKeepsSelectionAndFocusOnTheirEntries();
    void selectionByHandReachesEntries();
    void selectAllFromMasksBox();
    void selectAllWithContextMenuOpen();
    void resizeKeepsAnchorsAndMinimum();
    void nameAndPreviewShareTheWidthBeyondTheDesign();
    void tabOrderAsDesigned();
    void acceleratorsFocusTheirControls_data();
    void acceleratorsFocusTheirControls();
    void valueLabelFocusesNothingWithoutValueBox();

private:
    // Shows the window on a fresh folder of the given entries, listed.
    void ShowOn(const QStringList& names);
    // Adds the rows to the selection and leaves the current row alone, so that a test can set
    // selection and focus apart from each other.
    void SelectRows(const QList<int>& rows);
    // The text reads "focused row: number of rows: selected rows". The focused row counts from 1,
    // and 0 means that none is focused. Let the window settle first, as the label follows a change
    // later.
    QString Status() const { return Control<QLabel>(*FForm, "LblStat")->text(); }
    // The names in row order, taken from the list model and not from the disk, so they show
    // sorting and masks as well.
    QStringList Names() const;

    // Declared before FForm, so that the window is destroyed first even without cleanup; the
    // folder it lists is deleted from the disk by this object's destructor.
    std::unique_ptr<QTemporaryDir> FFolder;
    std::unique_ptr<TFormQuorvel> FForm;
};

// The tests send keys and read the focus widget, which need an active window. For that reason the
// setup waits until the window is active and fails here if it never becomes so.
void TestFormQuorvel::init() {
    FFolder = std::make_unique<QTemporaryDir>();
    FForm = std::make_unique<TFormQuorvel>();
    FForm->show();
    QApplication::setActiveWindow(FForm.get());
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
}

// The window goes before its folder, so that it never stands on a folder that has just been
// deleted.
void TestFormQuorvel::cleanup() {
    FForm.reset();
    FFolder.reset();
}

// The entries are made before the folder is shown, so the listing finds them. A name with a slash
// at its end makes a folder. An empty list adds nothing and just lists what the folder already
// holds, which some tests use after preparing files themselves.
void TestFormQuorvel::ShowOn(const QStringList& names) {
    MakeEntries(FFolder->path(), names);
    ShowFolder(*FForm, FFolder->path().toStdString());
}

void TestFormQuorvel::SelectRows(const QList<int>& rows) {
    QItemSelectionModel* selection = Control<QTableView>(*FForm, "lvFiles")->selectionModel();
    for (const int row : rows) {
        // Select without Clear keeps the rows selected earlier, and Rows widens the one cell to
        // the full row, which is what selectedRows counts.
        selection->select(Control<QTableView>(*FForm, "lvFiles")->model()->index(row, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

QStringList TestFormQuorvel::Names() const {
    QStringList names;
    for (const TListEntry& entry : FForm->ListModel().Entries()) {
        names << QString::fromUtf8(entry.Name.c_str());
    }
    return names;
}

void TestFormQuorvel::opensOnDocumentsWithEveryModeUnchanged() {
    // Read before anything has settled: the folder list must stand on the folder from construction
    // on, while the title below is checked after the wait.
    QCOMPARE(QString::fromStdString(
                 Control<TDirectoryListBox>(*FForm, "DirectoryListBox1")->Directory()),
             QDir::homePath() + "/Documents");
    AwaitSettled(*FForm);
    QCOMPARE(FForm->windowTitle(), QString("Documents :: Quorvel"));
    for (QComboBox* mode :
         {Control<QComboBox>(*FForm, "cbbNameMode"), Control<QComboBox>(*FForm, "cbbExtensionMode"),
          Control<QComboBox>(*FForm, "cbbNumberMode")}) {
        QCOMPARE(mode->currentText(), QString("[no change]"));
    }
    // Indexes 0 to 15. The position of an item is its mode number, so an item added or moved in
    // the middle would change the meaning of the indexes that follow it; the texts checked next
    // pin some of them.
    QCOMPARE(Control<QComboBox>(*FForm, "cbbNameMode")->count(), 16);
    QCOMPARE(Control<QComboBox>(*FForm, "cbbNameMode")->itemText(tmNameFindReplace),
             QString("Find and Replace"));
    QCOMPARE(Control<QComboBox>(*FForm, "cbbNameMode")->itemText(tmNamePattern),
             QString("Pattern"));
    QCOMPARE(Control<QComboBox>(*FForm, "cbbExtensionMode")->count(), 16);
    // Item 14 has no text in this list, whereas the name list has "Find and Replace" there. The
    // two lists therefore need separate constants for that mode.
    QCOMPARE(Control<QComboBox>(*FForm, "cbbExtensionMode")->itemText(14), QString());
    QCOMPARE(Control<QComboBox>(*FForm, "cbbExtensionMode")->itemText(tmExtensionFindReplace),
             QString("Find and Replace"));
    QCOMPARE(Control<QComboBox>(*FForm, "cbbNumberMode")->count(), 7);
    QVERIFY(Control<QProgressBar>(*FForm, "ProgressBar1")->isHidden());
    // The sort key is the column number counted from 1, negative for descending order: 1 is Name
    // ascending, shown as "Name +", and -3 would be Size descending.
    QCOMPARE(FForm->SortKey(), 1);
    QCOMPARE(
        Control<QTableView>(*FForm, "lvFiles")->model()->headerData(0, Qt::Horizontal).toString(),
        QString("Name +"));
    // Every row is as high as the others, so that a long list lays out nothing per row.
    QCOMPARE(Control<QTableView>(*FForm, "lvFiles")->verticalHeader()->sectionResizeMode(0),
             QHeaderView::Fixed);
    QVERIFY(!FForm->windowIcon().isNull());
}

// Each rule control is found by its designed name, and is the control the rule boxes hold.
void TestFormQuorvel::ruleControlsCarryTheirDesignedNames() {
    // The name lookup searches the window's whole tree and the result is compared by address, so a
    // second control with the same name that is found first fails the test as well as a missing
    // one.
    const TRuleBoxes* rules = Control<TRuleBoxes>(*FForm, "RuleBoxes");
    const std::pair<const char*, QWidget*> controls[] = {
        {"gbName", rules->gbName},
        {"cbbNameMode", rules->cbbNameMode},
        {"edNameValueStr", rules->edNameValueStr},
        {"edNameValueInt", rules->edNameValueInt},
        {"edNameFindStr", rules->edNameFindStr},
        {"LblNameValue", rules->LblNameValue},
        {"gbExtension", rules->gbExtension},
        {"edExtensionFindStr", rules->edExtensionFindStr},
        {"cbbNumberMode", rules->cbbNumberMode},
        {"edNumberPad", rules->edNumberPad},
        {"Label13", rules->Label13},
        {"gbSpecial", rules->gbSpecial},
        {"cbSetDateToNow", rules->cbSetDateToNow},
    };
    for (const auto& [name, control] : controls) {
        QCOMPARE(FForm->findChild<QWidget*>(name), control);
    }
}

// Each of the window's own controls, actions, menus and timers carries its designed name,
// and no other object of the window carries it too.
void TestFormQuorvel::windowControlsCarryTheirDesignedNames() {
    for (const char* name :
         {"Label2", "LblStat", "lvFiles", "LblCopyright", "ProgressBar1", "BtnProcess", "BtnAbout",
          "BtnExit", "ActProcess", "ActAbout", "ActExit", "ActOpen1", "ActGoTo1", "ActSelectAll1",
          "ActUndo1", "PopupMenu2", "TmrFiles", "TmrPreviews"}) {
        // A size of 0 means that the name is missing and 2 or more that it is used twice; either
        // fails with the name as the message.
        QVERIFY2(FForm->findChildren<QObject*>(name).size() == 1, name);
    }
    // The table and the progress bar have no text of their own that a screen reader could speak,
    // so their accessible names are checked.
    QCOMPARE(Control<QTableView>(*FForm, "lvFiles")->accessibleName(), QString("Files"));
    QCOMPARE(Control<QProgressBar>(*FForm, "ProgressBar1")->accessibleName(), QString("Progress"));
}

void TestFormQuorvel::statusLine_data() {
    QTest::addColumn<int>("entries");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("focused");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("openEnabled");
    // A focused value of -1 stands for no current row. The rows show that opening depends on the
    // focused row alone: ten entries with two selected but none focused still give false.
    QTest::newRow("empty list") << 0 << QList<int>{} << -1 << "0: 0: 0" << false;
    QTest::newRow("none selected, the fourth focused")
        << 10 << QList<int>{} << 3 << "0: 10: 0" << true;
    // Rows count from 0 here and from 1 in the label: focused row 2 of ten entries with rows 0 and
    // 5 selected reads "3: 10: 2".
    QTest::newRow("two selected, the third focused")
        << 10 << QList<int>{0, 5} << 2 << "3: 10: 2" << true;
    QTest::newRow("two selected, none focused")
        << 10 << QList<int>{0, 5} << -1 << "0: 10: 2" << false;
}

void TestFormQuorvel::statusLine() {
    QFETCH(int, entries);
    QFETCH(QList<int>, selected);
    QFETCH(int, focused);
    QFETCH(QString, status);
    QFETCH(bool, openEnabled);
    QStringList names;
    for (int i = 0; i < entries; ++i) {
        names << QString("file%1.txt").arg(i);
    }
    ShowOn(names);
    SelectRows(selected);
    if (focused >= 0) {
        Control<QTableView>(*FForm, "lvFiles")
            ->selectionModel()
            ->setCurrentIndex(Control<QTableView>(*FForm, "lvFiles")->model()->index(focused, 0),
                              QItemSelectionModel::NoUpdate);
    } else {
        // Clears a current row that the list may have taken by itself, so that the row with -1
        // really starts from none.
        Control<QTableView>(*FForm, "lvFiles")->selectionModel()->clearCurrentIndex();
    }
    AwaitSettled(*FForm);
    QCOMPARE(Status(), status);
    QCOMPARE(Control<QAction>(*FForm, "ActOpen1")->isEnabled(), openEnabled);
    QCOMPARE(Control<QAction>(*FForm, "ActGoTo1")->isEnabled(), openEnabled);
    // Stays disabled even in the rows with selected entries, because no rule has been chosen in
    // this test.
    QCOMPARE(Control<QAction>(*FForm, "ActProcess")->isEnabled(), false);
    // The label stays right-aligned to the list's right edge.
    QCOMPARE(Control<QLabel>(*FForm, "LblStat")->geometry().right(),
             Control<QTableView>(*FForm, "lvFiles")->geometry().right());
}

void TestFormQuorvel::titleShowsLastFolderOrRoot() {
    // The path creates both levels; the title must show just the last one, "2010".
    MakeEntries(FFolder->path(), {"Photos/2010/"});
    Control<TDirectoryListBox>(*FForm, "DirectoryListBox1")
        ->SetDirectory(FFolder->path().toStdString() + "/Photos/2010");
    AwaitSettled(*FForm);
    QCOMPARE(FForm->windowTitle(), QString("2010 :: Quorvel"));
    // The root has no last folder name to show, so its whole path stands in the title instead of
    // an empty text.
    Control<TDirectoryListBox>(*FForm, "DirectoryListBox1")->SetDirectory("/");
    AwaitSettled(*FForm);
    QCOMPARE(FForm->windowTitle(), QString("/ :: Quorvel"));
}

void TestFormQuorvel::titleChangeInLetterCaseIsAssigned() {
    // Two folders whose names differ in letter case alone can stand side by side only on a file
    // system that tells the cases apart, so this test needs one for its temporary folder.
    MakeEntries(FFolder->path(), {"photos/", "Photos/"});
    Control<TDirectoryListBox>(*FForm, "DirectoryListBox1")
        ->SetDirectory(FFolder->path().toStdString() + "/photos");
    AwaitSettled(*FForm);
    // The spy starts after the first title has settled. The single signal expected at the end is
    // then the change from "photos" to "Photos"; a comparison that ignored case would leave the
    // count at 0 and the old title standing.
    QSignalSpy titles(FForm.get(), &QWidget::windowTitleChanged);
    Control<TDirectoryListBox>(*FForm, "DirectoryListBox1")
        ->SetDirectory(FFolder->path().toStdString() + "/Photos");
    AwaitSettled(*FForm);
    QCOMPARE(FForm->windowTitle(), QString("Photos :: Quorvel"));
    // An idle window assigns nothing.
    AwaitSettled(*FForm);
    QCOMPARE(titles.count(), 1);
}

void TestFormQuorvel::processNeedsSelectionAndRule_data() {
    QTest::addColumn<bool>("select");
    QTest::addColumn<int>("nameMode");
    QTest::addColumn<bool>("setDateToNow");
    QTest::addColumn<bool>("enabled");
    // With name mode 0 the check box is the sole rule, and it is enough to enable processing once
    // an entry is selected.
    QTest::newRow("only set date to now") << true << 0 << true << true;
    QTest::newRow("no rule") << true << 0 << false << false;
    // A rule without a selection leaves nothing to process, so both conditions must hold together.
    QTest::newRow("a rule, nothing selected") << false << 1 << false << false;
    QTest::newRow("a rule and a selection") << true << 1 << false << true;
}

void TestFormQuorvel::processNeedsSelectionAndRule() {
    QFETCH(bool, select);
    QFETCH(int, nameMode);
    QFETCH(bool, setDateToNow);
    QFETCH(bool, enabled);
    ShowOn({"a.txt", "b.txt"});
    if (select) {
        SelectRows({1});
    }
    Control<QComboBox>(*FForm, "cbbNameMode")->setCurrentIndex(nameMode);
    // The value is typed in each row, also with mode 0. The row "no rule" thus shows that text
    // left in a value box does not count as a rule while its mode is "[no change]".
    Control<QLineEdit>(*FForm, "edNameValueStr")->setText("x");
    Control<QCheckBox>(*FForm, "cbSetDateToNow")->setChecked(setDateToNow);
    AwaitSettled(*FForm);
    QCOMPARE(Control<QAction>(*FForm, "ActProcess")->isEnabled(), enabled);
    // The button must agree with its action, since the user can reach the command through either.
    QCOMPARE(Control<QPushButton>(*FForm, "BtnProcess")->isEnabled(), enabled);
}

namespace {

// A mode index that stands for each list's own "Find and Replace" item.
constexpr int FindReplaceItem = -2;

} // namespace

void TestFormQuorvel::valueBoxesFollowMode_data() {
    // An index of -1 is the combo box's own value for no chosen item.
    QTest::addColumn<int>("index");
    // Text box: visible, enabled, left, width; number box and find box the same; the
    // label's box.
    QTest::addColumn<QList<int>>("text");
    // In each list of four, the first two numbers are flags, 1 for shown and 1 for enabled. Left
    // and width are in pixels within the box's parent. A hidden box is checked too, so its place
    // and enabled state are part of the expected result.
    QTest::addColumn<QList<int>>("number");
    QTest::addColumn<QList<int>>("find");
    QTest::addColumn<QString>("labelFocuses");
    // From mode 1 on the find box is enabled even while it is hidden; with no mode or mode 0 it is
    // hidden and disabled.
    const QList<int> findHidden{0, 1, 8, 70};
    QTest::newRow("nothing chosen") << -1 << QList<int>{0, 0, 8, 145} << QList<int>{0, 0, 8, 145}
                                    << QList<int>{0, 0, 8, 70} << "number";
    // The text box stays in view but disabled, so the group does not look empty before a rule is
    // chosen.
    QTest::newRow("no change") << 0 << QList<int>{1, 0, 8, 145} << QList<int>{0, 0, 8, 145}
                               << QList<int>{0, 0, 8, 70} << "text";
    QTest::newRow("prefix") << 1 << QList<int>{1, 1, 8, 145} << QList<int>{0, 1, 8, 145}
                            << findHidden << "text";
    // Both boxes share the width of one: the text box runs from 8 to 105, a gap of 4 follows, and
    // the number box runs from 109 to 153, the same right edge as a single box, 8 + 145.
    QTest::newRow("infix") << 2 << QList<int>{1, 1, 8, 97} << QList<int>{1, 1, 109, 44}
                           << findHidden << "text";
    QTest::newRow("left: the number box alone")
        << 5 << QList<int>{0, 1, 8, 145} << QList<int>{1, 1, 8, 145} << findHidden << "number";
    QTest::newRow("upper case") << 11 << QList<int>{1, 1, 8, 145} << QList<int>{0, 1, 8, 145}
                                << findHidden << "text";
    // No value box is shown, and the label falls back to the hidden number box as its partner.
    // Compare "upper case", which keeps its text box.
    QTest::newRow("lower case") << 12 << QList<int>{0, 1, 8, 145} << QList<int>{0, 1, 8, 145}
                                << findHidden << "number";
    QTest::newRow("proper case") << 13 << QList<int>{0, 1, 8, 145} << QList<int>{0, 1, 8, 145}
                                 << findHidden << "number";
    // The marker is -2 because -1 already means no chosen item. The two lists hold this mode at
    // different indexes, so the test puts in each list's own. The find box runs from 8 to 78 and
    // the replacement from 82 to 153, again with a gap of 4.
    QTest::newRow("find and replace: find box and replacement side by side")
        << FindReplaceItem << QList<int>{1, 1, 82, 71} << QList<int>{0, 1, 8, 145}
        << QList<int>{1, 1, 8, 70} << "find";
}

void TestFormQuorvel::valueBoxesFollowMode() {
    QFETCH(int, index);
    QFETCH(QList<int>, text);
    QFETCH(QList<int>, number);
    QFETCH(QList<int>, find);
    QFETCH(QString, labelFocuses);
    // Gathers the matching controls of one group, so that the name group and the extension group
    // are held to the same numbers.
    struct TRuleBox {
        QComboBox* Mode;
        int FindReplaceMode;
        QLineEdit* Find;
        QLineEdit* Text;
        TSpinEdit* Number;
        QLabel* Label;
    };
    const TRuleBox boxes[] = {
        {Control<QComboBox>(*FForm, "cbbNameMode"), tmNameFindReplace,
         Control<QLineEdit>(*FForm, "edNameFindStr"), Control<QLineEdit>(*FForm, "edNameValueStr"),
         Control<TSpinEdit>(*FForm, "edNameValueInt"), Control<QLabel>(*FForm, "LblNameValue")},
        {Control<QComboBox>(*FForm, "cbbExtensionMode"), tmExtensionFindReplace,
         Control<QLineEdit>(*FForm, "edExtensionFindStr"),
         Control<QLineEdit>(*FForm, "edExtensionValueStr"),
         Control<TSpinEdit>(*FForm, "edExtensionValueInt"),
         Control<QLabel>(*FForm, "LblExtensionValue")}};
    // Every list passes through Find and Replace first, so that the boxes must move back.
    for (const TRuleBox& box : boxes) {
        // Each list is set twice: first to Find and Replace, then to the mode under test. For the
        // marker row both are the same index, and the second setting changes nothing.
        for (const int item :
             {box.FindReplaceMode, index == FindReplaceItem ? box.FindReplaceMode : index}) {
            box.Mode->setCurrentIndex(item);
            AwaitSettled(*FForm);
        }
        // isHidden tells whether the control itself was hidden, without regard to its parents. The
        // two flags turn into 0 or 1 here, so one comparison covers the whole state and a failure
        // shows the four numbers.
        const auto state = [](const QWidget* control) {
            return QList<int>{!control->isHidden(), control->isEnabled(), control->x(),
                              control->width()};
        };
        QCOMPARE(state(box.Text), text);
        QCOMPARE(state(box.Number), number);
        QCOMPARE(state(box.Find), find);
        // An unknown word in the data column would look up a null pointer, which matches no label
        // that has a partner, so a misspelt row fails.
        const QMap<QString, QWidget*> labelled{
            {"text", box.Text}, {"number", box.Number}, {"find", box.Find}};
        QCOMPARE(box.Label->buddy(), labelled.value(labelFocuses));
        // The text box serves as the replacement in Find and Replace alone. Its hint must vanish
        // again in the other modes, which the detour through that mode makes visible.
        QCOMPARE(box.Text->placeholderText(),
                 labelFocuses == "find" ? QString("replace with") : QString());
        QCOMPARE(box.Find->placeholderText(), QString("find, or /regex/"));
    }
}

// The extension list keeps its empty item before "Find and Replace": it shows no box.
void TestFormQuorvel::extensionListsEmptyItemShowsNoBox() {
    // Index 14, the item without text; "Find and Replace" follows it at 15.
    Control<QComboBox>(*FForm, "cbbExtensionMode")->setCurrentIndex(14);
    AwaitSettled(*FForm);
    for (const QWidget* box :
         {static_cast<QWidget*>(Control<QLineEdit>(*FForm, "edExtensionFindStr")),
          static_cast<QWidget*>(Control<QLineEdit>(*FForm, "edExtensionValueStr")),
          static_cast<QWidget*>(Control<TSpinEdit>(*FForm, "edExtensionValueInt"))}) {
        QVERIFY(box->isHidden());
    }
    // With no box in view the label keeps the number box as its partner, the same fallback as in
    // the modes without a value.
    QCOMPARE(Control<QLabel>(*FForm, "LblExtensionValue")->buddy(),
             Control<TSpinEdit>(*FForm, "edExtensionValueInt"));
}

namespace {

// The contrast ratio of two colours as the accessibility guidelines reckon it, 1 to 21.
double Contrast(const QColor& one, const QColor& other) {
    // Weighs the three channels by how bright each looks. The weights add up to 1, so white gives
    // 1 and black 0.
    const auto luminance = [](const QColor& color) {
        // A stored channel is not proportional to light, so it is made linear before weighing.
        // Very dark values lie on a straight piece of the curve and are divided; the others go
        // through the power.
        const auto linear = [](double channel) {
            return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
               0.0722 * linear(color.blueF());
    };
    // The added 0.05 keeps the divisor above zero for black: white on black gives 1.05 / 0.05 =
    // 21, and a colour on itself gives 1. Taking the larger over the smaller makes the order of
    // the arguments irrelevant.
    const double a = luminance(one) + 0.05;
    const double b = luminance(other) + 0.05;
    return std::max(a, b) / std::min(a, b);
}

} // namespace

// A pattern that does not compile turns its find box red, with the engine's message as
// the tooltip, readable in a light and in a dark theme; a plain text or a pattern that
// compiles gives the box its own look and its hint back.
void TestFormQuorvel::findBoxMarksAPatternThatDoesNotCompile() {
    // Both palettes are copied before the window is given either of them, so the light one is the
    // palette the window came with and the dark one differs from it in the base and text colours.
    QPalette dark = FForm->palette();
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    const QPalette light = FForm->palette();
    // Text counts as a pattern when it stands between slashes, with optional letters after the
    // last one. So "/(/" fails to compile, while "(" is plain text and passes. Each failing case
    // is followed by one that passes, which shows that the red is taken back, and the last case
    // leaves the box unmarked before the theme changes.
    const struct {
        const char* Text;
        const char* Error; // a part of the engine's message, or nullptr
    } cases[] = {
        {"/(/", "missing )"}, {"(", nullptr},        {"/a(b)+$/i", nullptr},
        {"/[z-a]/i", "z-a"},  {"/(a+)+$/", nullptr}, {"/x**/", "bad repetition"},
        {"", nullptr},
    };
    for (const QPalette& theme : {light, dark}) {
        FForm->setPalette(theme);
        for (QLineEdit* find : {Control<QLineEdit>(*FForm, "edNameFindStr"),
                                Control<QLineEdit>(*FForm, "edExtensionFindStr")}) {
            for (const auto& [text, error] : cases) {
                // Nothing is awaited after this: the box must be marked as soon as its text
                // changes.
                find->setText(text);
                const QColor background = find->palette().color(QPalette::Base);
                // Checks both directions at once: the background differs from the theme's exactly
                // when an error is expected.
                QCOMPARE(background != theme.color(QPalette::Base), error != nullptr);
                if (error == nullptr) {
                    QCOMPARE(find->toolTip(), QString("find, or /regex/"));
                    // The box must hold no palette of its own, not merely one with the theme's
                    // colours. A palette left set would keep the old colours when the window's
                    // theme changes, as it does in the outer loop.
                    QVERIFY(!find->testAttribute(Qt::WA_SetPalette));
                    continue;
                }
                // A part of the message is enough, since the engine may add a position or other
                // words; the full tooltip is printed on failure.
                QVERIFY2(find->toolTip().contains(error), qPrintable(find->toolTip()));
                // Holds the colour to a visible red, in the dark theme as well: the red channel
                // must exceed the green by more than 40 of 255.
                QVERIFY(background.red() > background.green() + 40);
                // The text must stay readable on the red, so its contrast must reach 4.5 to 1 in
                // both themes.
                QVERIFY(Contrast(background, find->palette().color(QPalette::Text)) >= 4.5);
            }
        }
    }
}

void TestFormQuorvel::numberingBoxesFollowNumberMode() {
    // The return to 0 shows that the boxes are disabled again, not just enabled once.
    for (const int mode : {0, 3, 0}) {
        Control<QComboBox>(*FForm, "cbbNumberMode")->setCurrentIndex(mode);
        AwaitSettled(*FForm);
        for (TSpinEdit* box : {Control<TSpinEdit>(*FForm, "edNumberStart"),
                               Control<TSpinEdit>(*FForm, "edNumberInc"),
                               Control<TSpinEdit>(*FForm, "edNumberPad")}) {
            QCOMPARE(box->isEnabled(), mode > 0);
            // Unlike the value boxes, these are greyed out and never hidden, so the group keeps
            // its layout in each of the modes tried.
            QVERIFY(box->isVisible());
        }
    }
}

namespace {

// Counts the events by which a control shows that it was changed.
class TChangeCounter : public QObject {
public:
    // Public, as the test reads it directly after the idle wait.
    int Count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::EnabledChange:
            ++Count;
            break;
        default:
            break;
        }
        // False lets the event go on to the control, so that watching does not alter the behaviour
        // being watched.
        return false;
    }
};

} // namespace

void TestFormQuorvel::idleUpdateChangesNothing() {
    ShowOn({"a", "b"});
    SelectRows({1});
    // 14: the name list's Find and Replace, the extension list's empty item.
    for (const int mode : {2, 5, 12, 14}) {
        Control<QComboBox>(*FForm, "cbbNameMode")->setCurrentIndex(mode);
        Control<QComboBox>(*FForm, "cbbExtensionMode")->setCurrentIndex(mode);
        AwaitSettled(*FForm);
        // Installed after the window has settled, so the changes that the new mode itself causes
        // are not counted. It lives for one turn of the loop; Qt drops a destroyed filter from the
        // controls, so the next turn starts with a fresh count.
        TChangeCounter counter;
        for (QWidget* control : FForm->findChildren<QWidget*>()) {
            control->installEventFilter(&counter);
        }
        QSignalSpy actions(Control<QAction>(*FForm, "ActProcess"), &QAction::changed);
        const QString statusText = Control<QLabel>(*FForm, "LblStat")->text();
        // Gives the window time to run its updates with nothing to do. Any move, resize, show,
        // hide or enabling in that time is work repeated without need, and would make the window
        // flicker.
        AwaitIdle();
        QCOMPARE(counter.Count, 0);
        QCOMPARE(actions.count(), 0);
        QCOMPARE(Control<QLabel>(*FForm, "LblStat")->text(), statusText);
    }
}

// While a run is in progress only Cancel, Exit and Select All stay usable, and Esc presses
// Cancel; once the run is over, the window is usable again and Esc presses nothing.
void TestFormQuorvel::lockedWhileProcessing() {
    ShowOn({"a.txt"});
    SelectRows({0});
    Control<QComboBox>(*FForm, "cbbNameMode")->setCurrentIndex(1);
    // With the prefix mode, one selected entry and a value, the Process button becomes enabled; a
    // click on a disabled button would start nothing.
    Control<QLineEdit>(*FForm, "edNameValueStr")->setText("x");
    AwaitSettled(*FForm);
    QPushButton* process = Control<QPushButton>(*FForm, "BtnProcess");
    QSignalSpy presses(Control<QAction>(*FForm, "ActProcess"), &QAction::triggered);
    // Set as the last step of the checks. A failing QVERIFY leaves just the lambda and not the
    // test function, so the flag then stays false and the wait further down fails too; the same
    // happens if the checks are never run.
    bool checkedDuringRun = false;
    const auto duringRun = [&] {
        for (QWidget* control :
             {static_cast<QWidget*>(Control<TDriveComboBox>(*FForm, "DriveComboBox1")),
              static_cast<QWidget*>(Control<QPushButton>(*FForm, "BtnSpecialFolders")),
              static_cast<QWidget*>(Control<TDirectoryListBox>(*FForm, "DirectoryListBox1")),
              static_cast<QWidget*>(Control<QLineEdit>(*FForm, "edFileMasks")),
              static_cast<QWidget*>(Control<QTableView>(*FForm, "lvFiles")),
              static_cast<QWidget*>(Control<QLineEdit>(*FForm, "edNameValueStr")),
              static_cast<QWidget*>(Control<QCheckBox>(*FForm, "cbSetDateToNow"))}) {
            QVERIFY2(!control->isEnabled(), qPrintable(control->metaObject()->className()));
        }
        QVERIFY(!Control<QAction>(*FForm, "ActAbout")->isEnabled());
        QVERIFY(!Control<QAction>(*FForm, "GoToFolder1")->isEnabled());
        QVERIFY(Control<QAction>(*FForm, "ActExit")->isEnabled());
        QVERIFY(Control<QAction>(*FForm, "ActSelectAll1")->isEnabled());
        QCOMPARE(process->text(), QString("Cancel"));
        // Taken right before the key, because the click that started the run may already have been
        // counted. Esc must add exactly one.
        const qsizetype pressed = presses.count();
        QTest::keyClick(FForm.get(), Qt::Key_Escape);
        QCOMPARE(presses.count(), pressed + 1);
        checkedDuringRun = true;
    };
    // Yes to the question; the checks run once the window handles events, the run going.
    const TMessageBoxAnswerer yes([&](const TMessageBoxRequest&) {
        QTimer::singleShot(0, duringRun);
        return QMessageBox::Yes;
    });
    QTest::mouseClick(process, Qt::LeftButton);
    // Keeps the event loop turning until the checks have been made, and gives up after Qt's
    // default timeout.
    QTRY_VERIFY(checkedDuringRun);
    AwaitSettled(*FForm);
    // The caption returns from "Cancel", which shows that the same button serves both purposes.
    QCOMPARE(process->text(), QString("Process"));
    QVERIFY(Control<QTableView>(*FForm, "lvFiles")->isEnabled());
    // Esc is bound to the button during a run only; if it still worked here, a stray key would
    // start a new run.
    const qsizetype pressed = presses.count();
    QTest::keyClick(FForm.get(), Qt::Key_Escape);
    QCOMPARE(presses.count(), pressed);
}

// No change is typed yet when the window opens: its folder is listed at the first turn of
// the event loop, not half a second later (which filled and repainted the list after the
// first paint). The changes after that wait as before.
void TestFormQuorvel::theFolderItOpensOnIsListedAtOnce() {
    const TDesignedChangeDelay designed;
    // A window of its own and not FForm, whose event loop has already turned in init and may have
    // used up the first refill.
    TFormQuorvel window;
    window.show();
    const QTimer* refill = Control<QTimer>(window, "TmrFiles");
    QVERIFY(refill->isActive());
    // Active with no time left means that the timer fires as soon as events are handled. Both
    // checks stand before AwaitSettled, which lets that happen.
    QCOMPARE(refill->remainingTime(), 0);
    AwaitSettled(window);
    QTest::keyClicks(Control<QLineEdit>(window, "edFileMasks"), "x");
    // The delay is half a second; the limit of 400 leaves 100 milliseconds for the typing itself
    // on a slow machine.
    QVERIFY(refill->remainingTime() > 400);
}

void TestFormQuorvel::burstOfChangesGivesOneRefill() {
    MakeEntries(FFolder->path(), {"sub/", "a.txt", "b.doc"});
    // Gets the refill of the opening folder out of the way, so that it is not counted by the spy
    // below.
    AwaitSettled(*FForm);
    const TDesignedChangeDelay designed;
    // A refill resets the model, so the number of resets is the number of refills.
    QSignalSpy refills(Control<QTableView>(*FForm, "lvFiles")->model(),
                       &QAbstractItemModel::modelReset);
    QElapsedTimer clock;
    clock.start();
    Control<TDirectoryListBox>(*FForm, "DirectoryListBox1")
        ->SetDirectory(FFolder->path().toStdString());
    for (const char* key : {"a", ".", "*"}) {
        // The folder changes at 0 and the keys follow at about 150, 300 and 450 milliseconds, each
        // within the half second after the change before it.
        QTest::qWait(150);
        QTest::keyClicks(Control<QLineEdit>(*FForm, "edFileMasks"), key);
    }
    const qint64 lastChange = clock.elapsed();
    // The clock now stands at about 750 milliseconds: more than 500 after the folder change, but
    // just 300 after the last key. A timer that was not restarted by each change would have fired
    // by now.
    QTest::qWait(300);
    QCOMPARE(refills.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(refills.count(), 1, 2000);
    // Measured from the last key, not from the first change: the delay must run in full after the
    // burst has ended.
    QVERIFY(clock.elapsed() - lastChange >= 500);
    // Longer than the delay, so a second refill that had been queued would show itself as a count
    // of 2.
    QTest::qWait(600);
    QCOMPARE(refills.count(), 1);
    // The typed mask is "a.*". It leaves out the folder "sub" as well as "b.doc", so masks apply
    // to folders too.
    QCOMPARE(Names(), QStringList{"a.txt"});
    // While the window switches folder from code, a change requests nothing.
    {
        // Changes are held back for as long as this object lives; the inner braces end its life
        // before the last check.
        const auto held = Control<TFolderControls>(*FForm, "FolderControls")->HoldChanges();
        QTest::keyClicks(Control<QLineEdit>(*FForm, "edFileMasks"), "x");
        QVERIFY(!Control<QTimer>(*FForm, "TmrFiles")->isActive());
    }
    // The same key, now outside the hold, must start the timer. Without this the check inside the
    // braces could pass because typing never started it at all.
    QTest::keyClicks(Control<QLineEdit>(*FForm, "edFileMasks"), "x");
    QVERIFY(Control<QTimer>(*FForm, "TmrFiles")->isActive());
}

void TestFormQuorvel::driveSelectorFollowsAndMovesTheFolderList() {
    TDriveComboBox* drives = Control<TDriveComboBox>(*FForm, "DriveComboBox1");
    Control<TDirectoryListBox>(*FForm, "DirectoryListBox1")
        ->SetDirectory(FFolder->path().toStdString());
    // Moving the folder list must take the selector along to the drive that holds the new folder.
    QCOMPARE(drives->currentText().toStdString(),
             DriveOf(drives->Drives(), FFolder->path().toStdString()));
    // Another drive that can be entered: the folder list moves to its mount point.
    const std::string own = DriveOf(drives->Drives(), FFolder->path().toStdString());
    // The drive must be readable and enterable for the user running the test, since the folder
    // list has to open it; the drive that holds the temporary folder is left out because choosing
    // it moves nothing.
    const auto other = std::ranges::find_if(drives->Drives(), [&own](const std::string& drive) {
        return drive != own && access(drive.c_str(), R_OK | X_OK) == 0;
    });
    if (other == drives->Drives().end()) {
        // Many machines have no second drive to offer. The first half of the test has been checked
        // by then.
        QSKIP("no other drive to enter");
    }
    // The folder change above started the timer. Stopped here, its being active at the end can
    // come only from the choice of the drive.
    Control<QTimer>(*FForm, "TmrFiles")->stop();
    // The signal is sent in place of a click in the list, and the move is checked at once, without
    // waiting.
    emit drives->DriveChosen(*other);
    QCOMPARE(Control<TDirectoryListBox>(*FForm, "DirectoryListBox1")->Directory(), *other);
    QCOMPARE(drives->currentText().toStdString(), *other);
    QVERIFY(Control<QTimer>(*FForm, "TmrFiles")->isActive());
}

void TestFormQuorvel::choosingTheShownDriveKeepsTheFolder() {
    TDriveComboBox* drives = Control<TDriveComboBox>(*FForm, "DriveComboBox1");
    const std::string folder = FFolder->path().toStdString();
    Control<TDirectoryListBox>(*FForm, "DirectoryListBox1")->SetDirectory(folder);
    // Stopped so that the last check can tell that the choice asked for no refill.
    Control<QTimer>(*FForm, "TmrFiles")->stop();
    QSignalSpy changes(Control<TDirectoryListBox>(*FForm, "DirectoryListBox1"),
                       &TDirectoryListBox::Change);
    // A combo box sends this signal even when the user picks the item already shown. The folder
    // must then stay where it is, deep in the drive, and not jump to the drive's mount point.
    emit drives->activated(drives->currentIndex());
    QCOMPARE(Control<TDirectoryListBox>(*FForm, "DirectoryListBox1")->Directory(), folder);
    QCOMPARE(changes.count(), 0);
    QVERIFY(!Control<QTimer>(*FForm, "TmrFiles")->isActive());
}

// Each folder control is found by its designed name, and is the control the folder area
// holds.
void TestFormQuorvel::folderControlsCarryTheirDesignedNames() {
    const TFolderControls* folder = Control<TFolderControls>(*FForm, "FolderControls");
    for (const char* name :
         {"Label1", "DriveComboBox1", "BtnSpecialFolders", "PopupMenu1", "Desktop1", "Documents1",
          "ApplicationData1", "Temporary1", "Home1", "Pictures1", "Music1", "Videos1", "Downloads1",
          "GoToFolder1", "DirectoryListBox1", "LblFileMasks", "edFileMasks"}) {
        // Checked twice: the name is unique in the whole window, and the object that carries it
        // lies inside the folder area.
        QVERIFY2(FForm->findChildren<QObject*>(name).size() == 1, name);
        QVERIFY2(folder->findChild<QObject*>(name) != nullptr, name);
    }
    // BtnSpecialFolders is not among the stops, so the Tab key passes over it.
    QCOMPARE(folder->TabOrder(), (QList<QWidget*>{Control<QWidget>(*FForm, "DriveComboBox1"),
                                                  Control<QWidget>(*FForm, "DirectoryListBox1"),
                                                  Control<QWidget>(*FForm, "edFileMasks")}));
    QCOMPARE(Control<TDriveComboBox>(*FForm, "DriveComboBox1")->accessibleName(),
             QString("Look in"));
    QCOMPARE(Control<QPushButton>(*FForm, "BtnSpecialFolders")->accessibleName(),
             QString("Special folders"));
    QCOMPARE(Control<TDirectoryListBox>(*FForm, "DirectoryListBox1")->accessibleName(),
             QString("Folders"));
}

void TestFormQuorvel::refillListsFoldersFirstUnselected() {
    ShowOn({"b.txt", "Zeta/", "a.txt", "alpha/"});
    // Folders come first, and within each kind the order ignores letter case: "alpha" stands
    // before "Zeta", although the capital Z has the smaller character code.
    QCOMPARE(Names(), (QStringList{"alpha", "Zeta", "a.txt", "b.txt"}));
    SelectRows({0, 1});
    // Lists the same folder again. The selection must be dropped in both places that hold it, the
    // entries and the view's selection model, or the two would disagree afterwards.
    ShowFolder(*FForm, FFolder->path().toStdString());
    QCOMPARE(FForm->ListModel().SelectedCount(), 0);
    QVERIFY(!Control<QTableView>(*FForm, "lvFiles")->selectionModel()->hasSelection());
    for (const TListEntry& entry : FForm->ListModel().Entries()) {
        // With no rule chosen, a new name equals the old one.
        QCOMPARE(entry.Preview, entry.Name);
    }
    // Qt keeps override cursors on a stack for the whole application. A refill that set a wait
    // cursor and did not restore it would leave it showing here.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

// Masks that leave the list empty say so in its empty area, with how many entries they hide;
// a list with rows, or an empty folder, shows no such line.
void TestFormQuorvel::anEmptyListSaysWhatTheMasksHide() {
    auto* view = Control<TFileListView>(*FForm, "lvFiles");
    auto* masks = Control<QLineEdit>(*FForm, "edFileMasks");
    masks->setText("*.jpg");
    ShowOn({});
    // The mask is set, but it hides nothing in an empty folder, so there is nothing to report.
    QCOMPARE(view->EmptyText(), QString());
    // A picture of the bare list to compare with. The text alone would not prove that the line is
    // painted.
    const QImage blank = view->viewport()->grab().toImage();

    MakeEntries(FFolder->path(), {"a.txt", "b.txt", "c.mp3"});
    ShowFolder(*FForm, FFolder->path().toStdString());
    QCOMPARE(view->EmptyText(), QString("No entry matches \"*.jpg\" (3 entries hidden)"));
    QVERIFY(view->viewport()->grab().toImage() != blank);

    // Masks are separated by a space. The second one matches a.txt and b.txt, so the list has rows
    // and the line goes away, although c.mp3 is still hidden.
    masks->setText("*.jpg *.txt");
    AwaitSettled(*FForm);
    QCOMPARE(view->EmptyText(), QString());
    masks->setText("*.png");
    AwaitSettled(*FForm);
    QCOMPARE(view->EmptyText(), QString("No entry matches \"*.png\" (3 entries hidden)"));
}

void TestFormQuorvel::columnClicksSortAndCaption() {
    MakeEntries(FFolder->path(), {"small.txt", "big.txt", "dir/"});
    // Writes 100 bytes, so that the two files differ in size and the order by size is certain.
    QFile big(FFolder->path() + "/big.txt");
    QVERIFY(big.open(QIODevice::WriteOnly));
    big.write(QByteArray(100, 'x'));
    big.close();
    // Adds no entries; it lists the folder with the sizes written above.
    ShowOn({});
    const auto captions = [this] {
        QStringList shown;
        for (int column = 0; column < 4; ++column) {
            shown << Control<QTableView>(*FForm, "lvFiles")
                         ->model()
                         ->headerData(column, Qt::Horizontal)
                         .toString();
        }
        return shown;
    };
    QHeaderView* header = Control<QTableView>(*FForm, "lvFiles")->horizontalHeader();
    // Sends the header's own signal in place of a mouse click. Column 2 is Size, and the first
    // click on a new column sorts upwards.
    emit header->sectionClicked(2);
    QCOMPARE(captions(), (QStringList{"Name", "Preview", "Size +", "Modified"}));
    QCOMPARE(Names(), (QStringList{"dir", "small.txt", "big.txt"}));
    // A second click on the same column turns the order round. The folder stays on top in both
    // directions, as the direction applies within folders and files.
    emit header->sectionClicked(2);
    QCOMPARE(captions(), (QStringList{"Name", "Preview", "Size -", "Modified"}));
    QCOMPARE(Names(), (QStringList{"dir", "big.txt", "small.txt"}));
    // Column 2 counts as 3 in the key, and the minus sign stands for descending.
    QCOMPARE(FForm->SortKey(), -3);
    QSignalSpy layouts(Control<QTableView>(*FForm, "lvFiles")->model(),
                       &QAbstractItemModel::layoutChanged);
    // Preview is no sort column: a click on it leaves the captions, the key and the order as they
    // were, and no layout change is announced.
    emit header->sectionClicked(1);
    QCOMPARE(captions(), (QStringList{"Name", "Preview", "Size -", "Modified"}));
    QCOMPARE(FForm->SortKey(), -3);
    QCOMPARE(layouts.count(), 0);
    // A refill keeps the order of the key.
    ShowFolder(*FForm, FFolder->path().toStdString());
    QCOMPARE(Names(), (QStringList{"dir", "big.txt", "small.txt"}));
}

void TestFormQuorvel::sortKeepsSelectionAndFocusOnTheirEntries() {
    ShowOn({"a.txt", "b.txt", "c.txt", "d.txt"});
    SelectRows({0, 1});
    QItemSelectionModel* selection = Control<QTableView>(*FForm, "lvFiles")->selectionModel();
    // The focus goes to d.txt, outside the selection, so that the two can be followed separately
    // through the sort.
    selection->setCurrentIndex(Control<QTableView>(*FForm, "lvFiles")->model()->index(3, 0),
                               QItemSelectionModel::NoUpdate);
    // The list opens sorted upwards by name, so one click on that column reverses it.
    emit Control<QTableView>(*FForm, "lvFiles")->horizontalHeader()->sectionClicked(0);
    QCOMPARE(Names(), (QStringList{"d.txt", "c.txt", "b.txt", "a.txt"}));
    QCOMPARE(Control<QTableView>(*FForm, "lvFiles")->currentIndex().row(), 0);
    QCOMPARE(selection->selectedRows().size(), 2);
    // a.txt and b.txt moved from rows 0 and 1 to rows 3 and 2. The view's rows and the flags in
    // the entries must both have moved; a flag left at its old row would select the wrong file for
    // processing.
    for (const QModelIndex& row : selection->selectedRows()) {
        QVERIFY(FForm->ListModel().Entries()[static_cast<std::size_t>(row.row())].Selected);
        QVERIFY(row.row() >= 2);
    }
    AwaitSettled(*FForm);
    // The focused d.txt is now in the first row, hence 1, with four entries and two selected.
    QCOMPARE(Status(), QString("1: 4: 2"));
}

void TestFormQuorvel::selectionByHandReachesEntries() {
    ShowOn({"a", "b", "c", "d", "e"});
    Control<QTableView>(*FForm, "lvFiles")->setFocus();
    // Mouse events of a table go to its viewport, and visualRect gives the cell in that same
    // coordinate system. The click on row 1 also sets the anchor for the Shift keys.
    QTest::mouseClick(Control<QTableView>(*FForm, "lvFiles")->viewport(), Qt::LeftButton, {},
                      Control<QTableView>(*FForm, "lvFiles")
                          ->visualRect(Control<QTableView>(*FForm, "lvFiles")->model()->index(1, 0))
                          .center());
    QTest::keyClick(Control<QTableView>(*FForm, "lvFiles"), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(Control<QTableView>(*FForm, "lvFiles"), Qt::Key_Down, Qt::ShiftModifier);
    // Read from the entries and not from the view, without any waiting: a selection must reach the
    // model at once.
    const auto flags = [this] {
        QList<bool> selected;
        for (const TListEntry& entry : FForm->ListModel().Entries()) {
            selected << entry.Selected;
        }
        return selected;
    };
    QCOMPARE(flags(), (QList<bool>{false, true, true, true, false}));
    // Stepping back takes row 3 out again, so deselecting has to reach the entries as well.
    QTest::keyClick(Control<QTableView>(*FForm, "lvFiles"), Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(flags(), (QList<bool>{false, true, true, false, false}));
    QCOMPARE(FForm->ListModel().SelectedCount(), 2);
}

void TestFormQuorvel::selectAllFromMasksBox() {
    ShowOn({"a", "b", "c"});
    // The start box is disabled while numbering is off, and a disabled box cannot take the focus.
    Control<QComboBox>(*FForm, "cbbNumberMode")->setCurrentIndex(1);
    AwaitSettled(*FForm);
    Control<QTableView>(*FForm, "lvFiles")
        ->selectionModel()
        ->setCurrentIndex(Control<QTableView>(*FForm, "lvFiles")->model()->index(1, 0),
                          QItemSelectionModel::NoUpdate);
    for (QWidget* box : {static_cast<QWidget*>(Control<QLineEdit>(*FForm, "edFileMasks")),
                         static_cast<QWidget*>(Control<TSpinEdit>(*FForm, "edNumberStart"))}) {
        // Lists the folder anew to clear the selection, so that each box has to select the three
        // entries by itself.
        ShowFolder(*FForm, FFolder->path().toStdString());
        box->setFocus();
        // In a text field this key would normally select the field's own text. The window must
        // take it for the file list instead and leave the focus where it is.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(FForm->ListModel().SelectedCount(), 3);
        QCOMPARE(Control<QTableView>(*FForm, "lvFiles")->selectionModel()->selectedRows().size(),
                 3);
        // The focus of the spin edit sits in a field inside it, so an ancestor of the focus widget
        // counts too.
        QVERIFY(box == QApplication::focusWidget() ||
                box->isAncestorOf(QApplication::focusWidget()));
    }
    QVERIFY(!Control<QLineEdit>(*FForm, "edFileMasks")->hasSelectedText());
    QCOMPARE(Control<QLineEdit>(*FForm, "edFileMasks")->text(), QString());
}

void TestFormQuorvel::selectAllWithContextMenuOpen() {
    ShowOn({"a", "b"});
    bool shownOpen = false;
    // exec below does not return while the menu is open but runs an event loop of its own. The
    // timer fires in that loop, so these steps happen with the menu on the screen.
    QTimer::singleShot(0, this, [&] {
        QMenu* menu = Control<QMenu>(*FForm, "PopupMenu2");
        shownOpen = menu->isVisible();
        QTest::keyClick(menu, Qt::Key_A, Qt::ControlModifier);
        // Ends exec; without it the test would hang at that call.
        menu->close();
    });
    Control<QMenu>(*FForm, "PopupMenu2")
        ->exec(Control<QTableView>(*FForm, "lvFiles")->mapToGlobal(QPoint(10, 10)));
    // Guards the result: if the menu had not been open, the selection would prove nothing about
    // it.
    QVERIFY(shownOpen);
    QCOMPARE(FForm->ListModel().SelectedCount(), 2);
}

void TestFormQuorvel::resizeKeepsAnchorsAndMinimum() {
    const QRect list = Control<QTableView>(*FForm, "lvFiles")->geometry();
    const QRect folders = Control<TDirectoryListBox>(*FForm, "DirectoryListBox1")->geometry();
    const QRect masks = Control<QLineEdit>(*FForm, "edFileMasks")->geometry();
    // The rule boxes stand in a widget of their own: their place counts in the client area.
    const auto inClient = [this](const QWidget* control) {
        return QRect(control->mapTo(FForm->centralWidget(), QPoint()), control->size());
    };
    const QRect name = inClient(Control<QGroupBox>(*FForm, "gbName"));
    QCOMPARE(name, QRect(8, 276, 161, 95));
    const QRect exit = Control<QPushButton>(*FForm, "BtnExit")->geometry();
    const QRect status = Control<QLabel>(*FForm, "LblStat")->geometry();
    QCOMPARE(FForm->minimumWidth(), 681);
    QCOMPARE(FForm->minimumHeight(), 350);
    // The window opens with a client area of 681 by 445, so this adds 200 to the width and 100 to
    // the height. The expected shifts below are these two numbers.
    FForm->resize(881, 545);
    QTRY_COMPARE(FForm->centralWidget()->size(), QSize(881, 545));
    // The list takes up the extra space in both directions. The folder list just grows taller,
    // what stands below it moves down, the exit button follows the lower right corner and the
    // status label the right edge.
    QCOMPARE(Control<QTableView>(*FForm, "lvFiles")->geometry(), list.adjusted(0, 0, 200, 100));
    QCOMPARE(Control<TDirectoryListBox>(*FForm, "DirectoryListBox1")->geometry(),
             folders.adjusted(0, 0, 0, 100));
    QCOMPARE(Control<QLineEdit>(*FForm, "edFileMasks")->geometry(), masks.translated(0, 100));
    QCOMPARE(inClient(Control<QGroupBox>(*FForm, "gbName")), name.translated(0, 100));
    QCOMPARE(Control<QPushButton>(*FForm, "BtnExit")->geometry(), exit.translated(200, 100));
    QCOMPARE(Control<QLabel>(*FForm, "LblStat")->geometry(), status.translated(200, 0));
    FForm->resize(300, 200);
    // A request below the minimum is cut to the minimum in both directions, not refused.
    QTRY_COMPARE(FForm->size(), QSize(681, 350));
}

// At the designed size the columns have their designed widths; beyond it Name and Preview
// share the extra width, the odd pixel to Name, and Size and Modified keep theirs. A column
// the user drags keeps its width at that size and stretches from it.
void TestFormQuorvel::nameAndPreviewShareTheWidthBeyondTheDesign() {
    const QHeaderView* header = Control<QTableView>(*FForm, "lvFiles")->horizontalHeader();
    const auto widths = [header] {
        QList<int> sizes;
        for (int column = 0; column < header->count(); ++column) {
            sizes.append(header->sectionSize(column));
        }
        return sizes;
    };
    QCOMPARE(widths(), QList<int>({130, 130, 65, 130}));
    // The client area becomes 601 wider than 681. Half of that is 300 for Preview, and Name gets
    // 301 with the odd pixel: 130 + 301 = 431 and 130 + 300 = 430.
    FForm->resize(1282, 519);
    QTRY_COMPARE(FForm->centralWidget()->size(), QSize(1282, 519));
    QCOMPARE(widths(), QList<int>({431, 430, 65, 130}));
    // Stands for the user dragging Name from 431 to 331, that is, 100 narrower.
    Control<QTableView>(*FForm, "lvFiles")->horizontalHeader()->resizeSection(0, 331);
    FForm->resize(681, 445);
    QTRY_COMPARE(FForm->centralWidget()->size(), QSize(681, 445));
    // Going back takes off the same 301 and 300: Name ends at 331 - 301 = 30, so the 100 pixels of
    // the drag are kept, and Preview is at 130 again.
    QCOMPARE(widths(), QList<int>({30, 130, 65, 130}));
}

void TestFormQuorvel::tabOrderAsDesigned() {
    ShowOn({"a"});
    // Tab passes over hidden and disabled controls. These modes bring out the boxes named below:
    // find and text for the name, text and number for the extension, and the numbering boxes. The
    // check box with the selected row enables the Process button.
    Control<QComboBox>(*FForm, "cbbNameMode")->setCurrentIndex(tmNameFindReplace);
    Control<QComboBox>(*FForm, "cbbExtensionMode")->setCurrentIndex(2);
    Control<QComboBox>(*FForm, "cbbNumberMode")->setCurrentIndex(1);
    Control<QCheckBox>(*FForm, "cbSetDateToNow")->setChecked(true);
    SelectRows({0});
    AwaitSettled(*FForm);
    QList<QWidget*> designed;
    // The first control stands at the end once more, so the test also shows that the chain closes
    // into a ring.
    for (const char* name : {"DriveComboBox1",
                             "DirectoryListBox1",
                             "edFileMasks",
                             "lvFiles",
                             "cbbNameMode",
                             "edNameFindStr",
                             "edNameValueStr",
                             "cbbExtensionMode",
                             "edExtensionValueStr",
                             "edExtensionValueInt",
                             "cbbNumberMode",
                             "edNumberStart",
                             "edNumberInc",
                             "edNumberPad",
                             "cbNumberPerFolder",
                             "cbNonLettersNumbersToSpaces",
                             "cbRemoveDuplicatedSpaces",
                             "cbSetDateToNow",
                             "cbIncludeSubFolders",
                             "cbListKinds",
                             "BtnPresets",
                             "BtnProcess",
                             "BtnAbout",
                             "BtnExit",
                             "DriveComboBox1"}) {
        designed << Control<QWidget>(*FForm, name);
    }
    Control<TDriveComboBox>(*FForm, "DriveComboBox1")->setFocus();
    const auto focused = [] {
        QWidget* widget = QApplication::focusWidget();
        // A spin edit's focus sits in its text field.
        return qobject_cast<TSpinEdit*>(widget->parentWidget()) != nullptr ? widget->parentWidget()
                                                                           : widget;
    };
    QList<QWidget*> reached{focused()};
    for (qsizetype step = 1; step < designed.size(); ++step) {
        // The key goes to the widget that really has the focus, which for a spin edit is its inner
        // field, while the list records the spin edit itself.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << focused();
    }
    QCOMPARE(reached, designed);
}

void TestFormQuorvel::acceleratorsFocusTheirControls_data() {
    QTest::addColumn<char>("key");
    QTest::addColumn<QString>("control");
    QTest::newRow("Look in") << 'i' << "DriveComboBox1";
    QTest::newRow("File masks") << 'k' << "edFileMasks";
    QTest::newRow("Files") << 'f' << "lvFiles";
    QTest::newRow("Name") << 'm' << "cbbNameMode";
    // Both value labels are reached by a letter, and where the letter leads depends on the mode:
    // with the prefix mode set in the test it is the text box, with Find and Replace the find box.
    QTest::newRow("Value of the name") << 'v' << "edNameValueStr";
    QTest::newRow("Value of the extension: its find box") << 'a' << "edExtensionFindStr";
    QTest::newRow("Extension") << 'e' << "cbbExtensionMode";
    QTest::newRow("Number") << 'u' << "cbbNumberMode";
    QTest::newRow("Start") << 's' << "edNumberStart";
    QTest::newRow("Pad") << 'p' << "edNumberPad";
    QTest::newRow("Underscores to spaces") << 'd' << "cbNonLettersNumbersToSpaces";
    QTest::newRow("Number per folder") << 'o' << "cbNumberPerFolder";
    QTest::newRow("Include sub-folders") << 'b' << "cbIncludeSubFolders";
}

void TestFormQuorvel::acceleratorsFocusTheirControls() {
    QFETCH(char, key);
    QFETCH(QString, control);
    // Modes are chosen so that the target of each row is shown and enabled; an accelerator cannot
    // move the focus to a hidden or disabled control.
    Control<QComboBox>(*FForm, "cbbNameMode")->setCurrentIndex(1);
    Control<QComboBox>(*FForm, "cbbExtensionMode")->setCurrentIndex(tmExtensionFindReplace);
    Control<QComboBox>(*FForm, "cbbNumberMode")->setCurrentIndex(1);
    AwaitSettled(*FForm);
    // The exit button is the target of no row, so the focus has to move for the test to pass.
    Control<QPushButton>(*FForm, "BtnExit")->setFocus();
    // Qt's key codes for the letters follow one another, so the distance from 'a' gives the key:
    // 'k' is 10 further on and yields Key_K.
    QTest::keyClick(FForm.get(), Qt::Key(Qt::Key_A + (key - 'a')), Qt::AltModifier);
    QWidget* expected = Control<QWidget>(*FForm, qPrintable(control));
    QVERIFY2(expected == QApplication::focusWidget() ||
                 expected->isAncestorOf(QApplication::focusWidget()),
             qPrintable(QApplication::focusWidget()->objectName()));
}

void TestFormQuorvel::valueLabelFocusesNothingWithoutValueBox() {
    // Mode 13 shows no value box, and the label's partner is then the hidden number box. Alt+V
    // must leave the focus on the exit button and not lose it to a control that nobody can see.
    Control<QComboBox>(*FForm, "cbbNameMode")->setCurrentIndex(13);
    AwaitSettled(*FForm);
    Control<QPushButton>(*FForm, "BtnExit")->setFocus();
    QTest::keyClick(FForm.get(), Qt::Key_V, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), Control<QPushButton>(*FForm, "BtnExit"));
}

// The test class is defined in a .cpp file and uses Q_OBJECT, so the generated moc code has to be
// included after it; without that the class would not link.
QUORVEL_APP_TEST_MAIN(TestFormQuorvel)
#include "test_formquorvel.moc"
