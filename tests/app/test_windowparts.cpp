/*
 * Drives the spin edit, drive box, folder list, folder completer, entry list model, icons,
 * exception guard and progress bar without the main window. Each test builds what it needs, acts
 * on it by key events or direct calls, and compares the shown text, the values and often the
 * number of change signals. Tests that touch the disk work in a temporary folder of their own, so
 * they share no files. List model tests fill a folder renamer and read the outcome through the
 * model attached to it.
 */
#include "app/directorylistbox.h"
#include "app/drivecombobox.h"
#include "app/entryicons.h"
#include "app/errorhandler.h"
#include "app/foldercompleter.h"
#include "app/folderlistmodel.h"
#include "app/listentriesmodel.h"
#include "app/messageboxes.h"
#include "app/progressbar.h"
#include "app/spinedit.h"
#include "renamer/folderrenamer.h"
#include "tests/app/apptest.h"

#include <QAbstractItemModelTester>
#include <QCompleter>
#include <QFileIconProvider>
#include <QLineEdit>
#include <QSignalSpy>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <sys/stat.h>

// The widgets and adapters the window is made of, each on its own.
class TestWindowParts : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs a slot ending in _data first and then the slot of the same name once for each
    // row, so the two names must stay in step.
    void spinEditTyping_data();
    void spinEditTyping();
    void spinEditStepping_data();
    void spinEditStepping();
    void spinEditAppliesRangeOnFocusLoss();
    void driveOfPath_data();
    void driveOfPath();
    void drivesStartAtRootAndLeaveOutPseudoFileSystems();
    void folderListShowsAncestorsAndSubFolders();
    void folderListEntersByEnterAndDoubleClick();
    void folderListKeepsFolderItCannotEnter();
    void folderCompleterOffersFoldersOnly();
    void normalFolderPath_data();
    void normalFolderPath();
    void modelPassesTheModelTester();
    void modelShowsUndecodableNameAndKeepsBytes();
    void modelSortKeepsFollowedEntry();
    void modelShowsTheIconOfEachKind();
    void entryIconsWithoutAnIconTheme();
    void guardedHandlerShowsCriticalBoxAndGoesOn();
    void progressBarHoldsItsPositionInRange();
};

namespace {

// A spin edit in a shown window, with a second control to move the focus to.
struct TSpinEditWindow {
    // Declared first because both controls are constructed with its address as their parent. It
    // owns them, so the plain pointers below need no delete and are valid as long as this struct
    // lives.
    QWidget Window;
    TSpinEdit* Box;
    QLineEdit* Other;

    // Shows and activates the window before focusing the box, since Qt gives a widget the keyboard
    // focus only in the active window.
    TSpinEditWindow(int minimum, int maximum, int increment, int maxLength)
        : Box(new TSpinEdit(minimum, maximum, increment, maxLength, &Window)),
          Other(new QLineEdit(&Window)) {
        // Both controls start at the top left corner, so the second is moved down to keep it off
        // the spin edit.
        Other->move(0, 40);
        Window.show();
        QApplication::setActiveWindow(&Window);
        Box->setFocus();
    }
};

// The text field inside a spin edit.
QLineEdit* Edit(TSpinEdit* box) {
    // Looked up by type among the children, which lets the tests set a text directly, without
    // going through key events.
    return box->findChild<QLineEdit*>();
}

// Fixed separators and formats for each renamer built here, so that the results do not change with
// the locale of the machine.
const TListLocale Locale{
    .ThousandSeparator = ",", .ShortDateFormat = "%d/%m/%Y", .LongTimeFormat = "%H:%M:%S"};

} // namespace

// The rows are meant for the box that spinEditTyping builds: 1 to 255, step 5, at most three
// characters. Changing those numbers there changes what the rows have to expect.
void TestWindowParts::spinEditTyping_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("value");
    // A value out of range reaches the rules while the user types.
    QTest::newRow("beyond the maximum") << "999"
                                        << "999" << 999;
    // The minus sign is taken although the range holds no negative number: the range does not
    // limit what can be typed.
    QTest::newRow("below the minimum") << "-7"
                                       << "-7" << -7;
    QTest::newRow("letters are refused") << "1a2"
                                         << "12" << 12;
    // The fourth key is refused once three characters are in, so the value is 123 and only three
    // changes are counted.
    QTest::newRow("cut at the character limit") << "1234"
                                                << "123" << 123;
    // A sign without digits has no number to read, so Value gives the minimum, 1, while the text
    // stays as typed.
    QTest::newRow("a lone sign reads as the minimum") << "+"
                                                      << "+" << 1;
    QTest::newRow("a decimal separator can be typed") << "1.5"
                                                      << "1.5" << 1;
}

void TestWindowParts::spinEditTyping() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, value);
    TSpinEditWindow window(1, 255, 5, 3);
    // Emptied before the spy is attached, so that only changes caused by the typed keys are
    // counted.
    Edit(window.Box)->clear();
    QSignalSpy changes(window.Box, &TSpinEdit::Change);
    QTest::keyClicks(window.Box, typed);
    QCOMPARE(window.Box->text(), shown);
    QCOMPARE(window.Box->Value(), value);
    // One Change for each character taken and none for a refused one: "1a2" shows "12" and must
    // give two signals, not three.
    QCOMPARE(changes.count(), shown.size());
}

// The same box as for typing, with step 5 and range 1 to 255. The step is added first and the
// result then held in the range: 253 + 5 = 258 becomes 255, and 3 - 5 = -2 becomes 1.
void TestWindowParts::spinEditStepping_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("shown");
    QTest::newRow("up by the increment") << "1" << int(Qt::Key_Up) << "6";
    QTest::newRow("up stops at the maximum") << "253" << int(Qt::Key_Up) << "255";
    QTest::newRow("down stops at the minimum") << "3" << int(Qt::Key_Down) << "1";
    // The text is not brought into the range before stepping: 900 - 5 = 895 is held at 255. Held
    // first, it would step from 255 to 250.
    QTest::newRow("an out-of-range text steps from its value")
        << "900" << int(Qt::Key_Down) << "255";
    // A lone "-" counts as the minimum, so the step goes from 1 to 6.
    QTest::newRow("an unreadable text steps from the minimum") << "-" << int(Qt::Key_Up) << "6";
}

void TestWindowParts::spinEditStepping() {
    QFETCH(QString, start);
    QFETCH(int, key);
    QFETCH(QString, shown);
    TSpinEditWindow window(1, 255, 5, 3);
    // Set on the inner field, so the starting text arrives whole and the single key below is the
    // only input under test.
    Edit(window.Box)->setText(start);
    QTest::keyClick(window.Box, Qt::Key(key));
    QCOMPARE(window.Box->text(), shown);
}

// The range is enforced when the focus leaves, not while typing: 0 is below the minimum 1 and is
// still reported as 0 until the other control takes the focus, after which the text reads 1.
void TestWindowParts::spinEditAppliesRangeOnFocusLoss() {
    TSpinEditWindow window(1, 9, 1, 1);
    // Without an active window the box would not hold the focus, and moving it away would then
    // raise no focus loss.
    QVERIFY(QTest::qWaitForWindowActive(&window.Window));
    Edit(window.Box)->clear();
    QTest::keyClicks(window.Box, "0");
    QCOMPARE(window.Box->Value(), 0);
    window.Other->setFocus();
    QCOMPARE(window.Box->text(), QString("1"));
}

void TestWindowParts::driveOfPath_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("drive");
    QTest::newRow("root") << "/"
                          << "/";
    // "/", "/home" and "/home/ann" all contain this path; the longest of them wins, whatever its
    // place in the list.
    QTest::newRow("the longest mount point") << "/home/ann/Photos"
                                             << "/home/ann";
    QTest::newRow("the mount point itself") << "/home"
                                            << "/home";
    // "/home" is a prefix of the text but not a whole step of the path, so only the root contains
    // it.
    QTest::newRow("a name that only begins like a mount point") << "/homework"
                                                                << "/";
    // A relative path does not lie even under "/", and the answer is an empty string, not the
    // root.
    QTest::newRow("no mount point") << "relative"
                                    << "";
}

void TestWindowParts::driveOfPath() {
    QFETCH(QString, path);
    QFETCH(QString, drive);
    const std::vector<std::string> mountPoints{"/", "/home", "/home/ann", "/boot"};
    QCOMPARE(QString::fromStdString(DriveOf(mountPoints, path.toStdString())), drive);
}

void TestWindowParts::drivesStartAtRootAndLeaveOutPseudoFileSystems() {
    QWidget window;
    TDriveComboBox drives(&window);
    QVERIFY(!drives.Drives().empty());
    QCOMPARE(drives.Drives().front(), std::string("/"));
    QCOMPARE(drives.itemText(0), QString("/"));
    // The mounts differ between machines, so beyond the root coming first the test checks only for
    // mount points that must be absent.
    for (const std::string& drive : drives.Drives()) {
        QVERIFY2(drive != "/proc" && drive != "/sys" && !drive.starts_with("/sys/fs/cgroup"),
                 drive.c_str());
    }
    // This path lies on a file system that the box leaves out, so the drive shown for it is the
    // root.
    drives.ShowDriveOf("/proc/self");
    QCOMPARE(drives.currentText(), QString("/"));
}

void TestWindowParts::folderListShowsAncestorsAndSubFolders() {
    QTemporaryDir folder;
    // Covers the order and the choice of rows: the hidden folder comes first, "A" precedes "b",
    // and the plain file must not appear.
    MakeEntries(folder.path(), {"b/", "A/", ".hidden/", "file.txt"});
    // A symbolic link to a folder is listed like a folder, under its own name.
    QFile::link(folder.path() + "/A", folder.path() + "/link to A");
    QWidget window;
    TDirectoryListBox list(&window);
    // Attached before the first fill, so it checks the model's signals and indexes during the
    // changes too and reports a breach as a test failure.
    QAbstractItemModelTester tester(list.model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy changes(&list, &TDirectoryListBox::Change);
    // The trailing separator is given on purpose: Directory must return the path without it.
    list.SetDirectory(folder.path().toStdString() + "/");
    QCOMPARE(changes.count(), 1);
    QCOMPARE(QString::fromStdString(list.Directory()), folder.path());
    // The leading separator would yield an empty first step, hence the skipping; the root is put
    // in by hand below. A folder /tmp/x would give the rows "/", "tmp", "x" and then its
    // sub-folders.
    const QStringList steps = folder.path().split('/', Qt::SkipEmptyParts);
    QStringList expected{"/"};
    expected << steps << ".hidden"
             << "A"
             << "b"
             << "link to A";
    QStringList shown;
    QList<int> levels;
    for (int row = 0; row < list.model()->rowCount(); ++row) {
        const QModelIndex item = list.model()->index(row, 0);
        shown << item.data().toString();
        levels << item.data(TFolderListModel::LevelRole).toInt();
    }
    QCOMPARE(shown, expected);
    // Each ancestor one step further in, the sub-folders one step beyond the folder.
    for (int row = 0; row < levels.size(); ++row) {
        // With the two steps of /tmp/x the levels are 0, 1, 2 for the ancestors and the folder
        // itself, then 3 for each sub-folder, which is where min stops the count.
        QCOMPARE(levels[row], std::min(row, int(steps.size()) + 1));
    }
    // The root takes row 0, so the folder itself stands at the row equal to its number of steps
    // and is the current one.
    QCOMPARE(list.currentIndex().row(), steps.size());
    // Entering the folder it shows changes nothing.
    list.SetDirectory(folder.path().toStdString());
    QCOMPARE(changes.count(), 1);
}

void TestWindowParts::folderListEntersByEnterAndDoubleClick() {
    QTemporaryDir folder;
    MakeEntries(folder.path(), {"sub/inner/"});
    // A name that is not UTF-8 is entered by its bytes.
    const std::string undecodable = folder.path().toStdString() + "/sub/inner/bad\xff";
    // Created through the system call, because passing the name through a QString would not keep
    // the byte 0xff.
    QCOMPARE(mkdir(undecodable.c_str(), 0755), 0);
    QWidget window;
    TDirectoryListBox list(&window);
    window.show();
    list.SetDirectory(folder.path().toStdString());
    // Attached after the first SetDirectory, so the count at the end holds only the four moves
    // made by the user's input.
    QSignalSpy changes(&list, &TDirectoryListBox::Change);
    // Worked out anew at each call, since entering a folder changes the rows. Each folder here has
    // a single sub-folder, which is therefore the last row.
    const auto lastRow = [&list] { return list.model()->index(list.model()->rowCount() - 1, 0); };
    list.setCurrentIndex(lastRow());
    QTest::keyClick(&list, Qt::Key_Return);
    QCOMPARE(QString::fromStdString(list.Directory()), folder.path() + "/sub");
    list.setCurrentIndex(lastRow());
    // Key_Enter is the key of the numeric pad and Key_Return the main one; both have to enter the
    // folder.
    QTest::keyClick(&list, Qt::Key_Enter);
    list.setCurrentIndex(lastRow());
    QTest::keyClick(&list, Qt::Key_Return);
    QCOMPARE(list.Directory(), undecodable);
    // The last four rows are now the temporary folder, "sub", "inner" and the undecodable one, so
    // the fourth from the end leads three levels up in one move.
    emit list.doubleClicked(list.model()->index(list.model()->rowCount() - 4, 0));
    QCOMPARE(QString::fromStdString(list.Directory()), folder.path());
    QCOMPARE(changes.count(), 4);
}

// SetDirectory either succeeds or leaves everything as it was: on failure it throws, the old
// folder stays current and no Change is emitted.
void TestWindowParts::folderListKeepsFolderItCannotEnter() {
    QTemporaryDir folder;
    QWidget window;
    TDirectoryListBox list(&window);
    list.SetDirectory(folder.path().toStdString());
    QSignalSpy changes(&list, &TDirectoryListBox::Change);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             list.SetDirectory(folder.path().toStdString() + "/missing"));
    QCOMPARE(QString::fromStdString(list.Directory()), folder.path());
    QCOMPARE(changes.count(), 0);
}

// The folders, hidden ones too, whose path begins with the text; no file.
void TestWindowParts::folderCompleterOffersFoldersOnly() {
    QTemporaryDir folder;
    MakeEntries(folder.path(), {"photos/", "phone.txt", ".photos-old/", "music/"});
    QLineEdit box;
    QCompleter* completer = NewFolderCompleter(&box);
    box.setCompleter(completer);
    box.show();
    QApplication::setActiveWindow(&box);
    QVERIFY(QTest::qWaitForWindowActive(&box));
    // Types the prefix as a user would, because keys, unlike setText, make the line edit update
    // its completer. It starts from an empty box so that it can be repeated.
    const auto offered = [&box, completer](const QString& prefix) {
        box.clear();
        QTest::keyClicks(&box, prefix);
        QStringList paths;
        // setCurrentRow returns false beyond the last completion, which ends the loop without a
        // separate count.
        for (int row = 0; completer->setCurrentRow(row); ++row) {
            paths << completer->currentCompletion();
        }
        paths.sort();
        return paths;
    };
    // QTRY_COMPARE evaluates the call again, retyping the prefix, until the result matches or time
    // runs out, so a folder still being read does not fail the test. "phone.txt" begins with the
    // prefix too, but is a file.
    QTRY_COMPARE(offered(folder.path() + "/ph"), QStringList({folder.path() + "/photos"}));
    QTRY_COMPARE(offered(folder.path() + "/.ph"), QStringList({folder.path() + "/.photos-old"}));
}

void TestWindowParts::normalFolderPath_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("normal");
    QTest::newRow("root") << "/"
                          << "/";
    QTest::newRow("trailing and doubled separators") << "/a//b/"
                                                     << "/a/b";
    // The single dot drops out and the double dot removes the step before it, so "b" goes and
    // "/a/c" remains.
    QTest::newRow("dot steps") << "/a/./b/../c"
                               << "/a/c";
    // There is no step left to remove above the root, so the path stays at the root.
    QTest::newRow("above the root") << "/.."
                                    << "/";
}

void TestWindowParts::normalFolderPath() {
    QFETCH(QString, path);
    QFETCH(QString, normal);
    QCOMPARE(QString::fromStdString(NormalFolderPath(path.toStdString())), normal);
}

void TestWindowParts::modelPassesTheModelTester() {
    QTemporaryDir folder;
    MakeEntries(folder.path(), {"b.txt", "a.txt", "sub/", "c"});
    TFolderRenamer renamer(Locale);
    TListEntriesModel model(renamer, nullptr);
    // Attached while the model is still empty, so that the refills and the sort below all happen
    // under its checks.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    renamer.Refill(folder.path().toStdString(), "");
    QCOMPARE(model.rowCount(), 4);
    // Both ends of the row range count, so rows 0 to 1 make two selected entries.
    model.SetSelected(0, 1, true);
    QCOMPARE(model.SelectedCount(), 2);
    // The size of the key is the column counted from 1 and its sign the direction, so -1 is Name
    // in descending order: "sub" comes before "c".
    renamer.Sort(-1, 0);
    QCOMPARE(model.index(0, 0).data().toString(), QString("sub"));
    QCOMPARE(model.index(1, 0).data().toString(), QString("c"));
    // Key -3 marks the third column, which the model numbers 2, and the minus sign in its caption
    // shows the descending order.
    model.SetHeaderCaptions(HeaderCaptions(-3));
    QCOMPARE(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Size -"));
    QCOMPARE(model.index(0, 2).data(Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignRight | Qt::AlignVCenter));
    QVERIFY(!model.index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
    // A folder that is gone lists nothing, with the selected count in step.
    renamer.Refill(folder.filePath("gone").toStdString(), "");
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.SelectedCount(), 0);
}

// The entry keeps the name as the bytes on disk, while the shown text has replacement characters
// for what is not UTF-8. The shown text therefore cannot serve to find the file again.
void TestWindowParts::modelShowsUndecodableNameAndKeepsBytes() {
    QTemporaryDir folder;
    const std::string name = "bad\xff\xfename.txt";
    // Made by its bytes, which no QString round trip may change.
    const std::string path = folder.path().toStdString() + "/" + name;
    std::FILE* created = std::fopen(path.c_str(), "w");
    QVERIFY(created != nullptr);
    std::fclose(created);
    TFolderRenamer renamer(Locale);
    TListEntriesModel model(renamer, nullptr);
    renamer.Refill(folder.path().toStdString(), "");
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.Entries()[0].Name, name);
    const QString shown = model.index(0, 0).data().toString();
    QVERIFY2(shown.startsWith("bad") && shown.endsWith("name.txt") &&
                 shown.contains(QChar::ReplacementCharacter),
             qPrintable(shown));
    // The temporary folder cannot name this file in text to remove it.
    QCOMPARE(std::remove(path.c_str()), 0);
}

// Names equal but for letter case compare equal: a sort keeps the followed one, told apart
// from its equals by its place among them, and the view's index follows it.
void TestWindowParts::modelSortKeepsFollowedEntry() {
    QTemporaryDir folder;
    MakeEntries(folder.path(), {"b", "A", "a"});
    TFolderRenamer renamer(Locale);
    TListEntriesModel model(renamer, nullptr);
    renamer.Refill(folder.path().toStdString(), "");
    // Ascending, the two spellings of "a" fill rows 0 and 1 and "b" row 2. Descending puts "b"
    // first and keeps the equals in their order, so each followed row moves down by exactly one: 0
    // to 1 and 1 to 2.
    for (const int row : {0, 1}) {
        const QString name = model.index(row, 0).data().toString();
        // A persistent index is moved only if the model updates it during the sort; a plain index
        // would go on pointing at its old row.
        QPersistentModelIndex followed = model.index(row, 0);
        model.SetSelected(row, row, true);
        QCOMPARE(renamer.Sort(-renamer.SortKey(), row), std::optional<std::size_t>(row + 1));
        QCOMPARE(followed.row(), row + 1);
        // Compared with the letter case, which shows that the very same entry was followed and not
        // its equal.
        QCOMPARE(followed.data().toString(), name);
        QCOMPARE(model.SelectionOfEntries().size(), 1);
        QCOMPARE(model.SelectionOfEntries().front().top(), row + 1);
        // Back to ascending order, and the selection cleared, so that the second pass starts from
        // the same state as the first.
        renamer.Sort(-renamer.SortKey());
        model.SetSelected(0, 2, false);
    }
}

// Rows show the icon of their kind: every folder the one folder icon, whatever its name,
// and files the icon of their extension in any letter case; a shortcut its arrow.
void TestWindowParts::modelShowsTheIconOfEachKind() {
    QTemporaryDir folder;
    // The folder "x.txt" has a file's extension and "B.TXT" an upper-case one, to show that the
    // kind decides before the extension and that case does not matter.
    MakeEntries(folder.path(), {"sub/", "x.txt/", "a.txt", "B.TXT", "plain", "shortcut.lnk"});
    TFolderRenamer renamer(Locale);
    TListEntriesModel model(renamer, nullptr);
    renamer.Refill(folder.path().toStdString(), "");
    QCOMPARE(model.rowCount(), 6);
    std::map<QString, QIcon> icons;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex name = model.index(row, TListEntriesModel::colName);
        icons[name.data().toString()] = name.data(Qt::DecorationRole).value<QIcon>();
        // Checked for each row first, since two missing icons would have equal cache keys and pass
        // the comparisons below.
        QVERIFY2(!icons[name.data().toString()].isNull(), qPrintable(name.data().toString()));
    }
    const auto image = [&](const char* name) { return icons[name].pixmap(16).toImage(); };
    // Equal cache keys mean one shared icon, a stricter test than equal looks. Where icons must
    // differ, the drawn images are compared, because separate icons could still look the same.
    QCOMPARE(icons["x.txt"].cacheKey(), icons["sub"].cacheKey());
    QCOMPARE(icons["B.TXT"].cacheKey(), icons["a.txt"].cacheKey());
    QVERIFY(image("sub") != image("a.txt"));
    QVERIFY(image("shortcut.lnk") != image("plain"));
}

// Where the icon theme has none, a folder still shows the generic folder icon and a file
// the generic file icon; an entry whose kind is not read yet shows none.
void TestWindowParts::entryIconsWithoutAnIconTheme() {
    // The theme settings belong to the whole application, so they are kept here and put back for
    // the tests that follow.
    const QString theme = QIcon::themeName();
    const QString fallback = QIcon::fallbackThemeName();
    const QStringList paths = QIcon::themeSearchPaths();
    // Search paths, theme and fallback theme are all replaced, since any one of them left in place
    // could still supply an icon.
    QIcon::setThemeSearchPaths({});
    QIcon::setThemeName(QStringLiteral("quorvel-test-no-theme"));
    QIcon::setFallbackThemeName(QStringLiteral("quorvel-test-no-theme"));
    const TEntryIcons entryIcons;
    TListEntry entry;
    entry.Name = "a.txt";
    const QIcon unread = entryIcons.Icon(entry);
    entry.Kind = TEntryKind::Folder;
    // Drawn to an image while the theme is still away, so that the result cannot depend on the
    // settings put back below.
    const QImage folder = entryIcons.Icon(entry).pixmap(16).toImage();
    entry.Kind = TEntryKind::File;
    const QImage file = entryIcons.Icon(entry).pixmap(16).toImage();
    // Restored before the first check, because a failing QVERIFY or QCOMPARE returns at once and
    // would leave later tests without a theme.
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName(theme);
    QIcon::setFallbackThemeName(fallback);
    QVERIFY(unread.isNull());
    QCOMPARE(folder,
             QFileIconProvider().icon(QAbstractFileIconProvider::Folder).pixmap(16).toImage());
    QCOMPARE(file, QFileIconProvider().icon(QAbstractFileIconProvider::File).pixmap(16).toImage());
    QVERIFY(folder != file);
}

void TestWindowParts::guardedHandlerShowsCriticalBoxAndGoesOn() {
    QWidget window;
    window.setWindowTitle("docs :: Quorvel");
    window.show();
    // The box takes its caption from the title of the active window, so the window must be active
    // before the handler fails.
    QApplication::setActiveWindow(&window);
    QList<TMessageBoxRequest> shown;
    // Answers in place of the user, so that no box waits for a click, and keeps each request for
    // the checks below.
    const TMessageBoxAnswerer answerer([&](const TMessageBoxRequest& request) {
        shown.append(request);
        return QMessageBox::Ok;
    });
    // The exception must not leave Guarded: the lines after it run only if it was caught and
    // turned into a box with the exception's own text.
    Guarded([] { throw std::runtime_error("Could not rename 'a' to 'b'."); });
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].Icon, QMessageBox::Critical);
    QCOMPARE(shown[0].Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(shown[0].Caption, QString("docs :: Quorvel"));
    QCOMPARE(shown[0].Text, QString("Could not rename 'a' to 'b'."));
}

// The bar keeps 0 as its minimum, takes a larger maximum from a step, holds a position
// beyond its maximum at the maximum, and starts again from 0 once hidden.
void TestWindowParts::progressBarHoldsItsPositionInRange() {
    QWidget window;
    TProgressBar bar(&window);
    window.show();
    // Ending a bar that was never begun is allowed and must do no harm to the run that follows.
    bar.End();
    bar.Begin(10);
    QVERIFY(bar.isVisible());
    // The second argument is the new maximum; 0 here and -1 below leave it at 10, so the position
    // 12 is held at 10.
    bar.Step(4, 0);
    QCOMPARE(bar.maximum(), 10);
    QCOMPARE(bar.value(), 4);
    bar.Step(12, -1);
    QCOMPARE(bar.value(), 10);
    // A maximum of 20 is larger than the present 10 and is taken over.
    bar.Step(5, 20);
    QCOMPARE(bar.maximum(), 20);
    bar.End();
    QVERIFY(bar.isHidden());
    bar.Begin(3);
    QCOMPARE(bar.value(), 0);
    // A negative count is treated as 0, which leaves minimum and maximum both at 0.
    bar.Begin(-1);
    QCOMPARE(bar.minimum(), 0);
    QCOMPARE(bar.maximum(), 0);
}

// The generated meta-object code is included after this because the class with Q_OBJECT is
// declared in this source file and not in a header.
QUORVEL_APP_TEST_MAIN(TestWindowParts)
#include "test_windowparts.moc"
