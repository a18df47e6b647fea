#include "app/commandline.h"
#include "app/directorylistbox.h"
#include "settings/settings.h"
#include "windowfixture.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Entries given to the window by path, on the command line or by a drop: listed and
// selected in place of the masks' until masks are typed or another folder is entered.
class TestFormGiven : public QObject, private TRunFixture {
    Q_OBJECT

private:
    QLineEdit* Masks() { return Control<QLineEdit>(Window(), "edFileMasks"); }
    std::string Folder() const { return F->Folder; }
    std::string Directory() {
        return Control<TDirectoryListBox>(Window(), "DirectoryListBox1")->Directory();
    }

    void Open(const std::vector<std::string>& paths) {
        Window().OpenGivenPaths(ResolveGivenPaths(paths, Folder()));
    }

    static QStringList Sorted(QStringList names) {
        names.sort();
        return names;
    }

    QString FocusedName() {
        const int row = Control<QTableView>(Window(), "lvFiles")->currentIndex().row();
        return row < 0 ? QString() : Column(Window(), &TListEntry::Name)[row];
    }

    static std::string SavedMasks() {
        return ::LoadSettings(TIniFile(SettingsPath(RunningExecutablePath()))).Mask;
    }

    // Sends a drag entering the window and, if the window takes it, the drop; returns
    // whether the window took it.
    bool Drop(const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(300, 100), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(&Window(), &enter);
        if (!enter.isAccepted()) {
            return false;
        }
        QDropEvent drop(QPointF(300, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Window(), &drop);
        return true;
    }

    // The settings are written as the window closes; it is shown again for the test to go on.
    void SaveSettings() {
        QVERIFY(Window().close());
        Window().show();
    }

    QUrl UrlOf(const char* name) const {
        return QUrl::fromLocalFile(QString::fromStdString(Folder() + "/" + name));
    }

private slots:
    // A window listing by the masks "*.jpg" a folder whose names hold wildcards and
    // separators of masks.
    void init() {
        F = std::make_unique<TWindowOnFolder>(
            QStringList{"a*.txt", "b;c.txt", "d.txt", "x.jpg", "sub/", "sub/inner.txt"});
        FAsked.clear();
        Masks()->setText("*.jpg");
        AwaitSettled(Window());
    }

    void cleanup() { F.reset(); }

    // Exactly the entries given are listed and selected, the first given focused, whatever
    // the masks; the box tells so and the settings keep the masks. A refill keeps them;
    // typing masks goes back to listing by the masks, which the settings then keep.
    void givenEntriesAreListedAndSelected() {
        Open({"b;c.txt", "a*.txt", "sub"});

        QCOMPARE(Sorted(Column(Window(), &TListEntry::Name)),
                 QStringList({"a*.txt", "b;c.txt", "sub"}));
        QCOMPARE(Window().ListModel().SelectedCount(), 3);
        QCOMPARE(FocusedName(), "b;c.txt");
        QCOMPARE(Masks()->text(), "");
        QCOMPARE(Masks()->placeholderText(), "Entries given: 3");
        QVERIFY(!Control<QTimer>(Window(), "TmrFiles")->isActive());
        SaveSettings();
        QCOMPARE(SavedMasks(), "*.jpg");
        ShowFolder(Window(), Folder());
        QCOMPARE(Column(Window(), &TListEntry::Name).size(), 3);

        QTest::keyClicks(Masks(), "*.txt");
        AwaitSettled(Window());
        QCOMPARE(Masks()->placeholderText(), "");
        QCOMPARE(Sorted(Column(Window(), &TListEntry::Name)),
                 QStringList({"a*.txt", "b;c.txt", "d.txt"}));
        SaveSettings();
        QCOMPARE(SavedMasks(), "*.txt");
        QVERIFY(FAsked.empty());
    }

    // Entering another folder gives the box its masks back and lists by them.
    void enteringAnotherFolderListsByTheMasksAgain() {
        Open({"d.txt", "x.jpg"});
        ShowFolder(Window(), Folder() + "/sub");
        QCOMPARE(Masks()->text(), "*.jpg");
        QCOMPARE(Masks()->placeholderText(), "");
        QVERIFY(Column(Window(), &TListEntry::Name).isEmpty());
    }

    // Entries of two folders: the window opens on the one with most of them and says once
    // how many were left out.
    void entriesOfTwoFoldersAreCountedOnce() {
        const auto answer = Answer(QMessageBox::Ok);
        Open({"sub/inner.txt", "d.txt", "x.jpg"});
        QCOMPARE(Sorted(Column(Window(), &TListEntry::Name)), QStringList({"d.txt", "x.jpg"}));
        QCOMPARE(FAsked.size(), 1u);
        QVERIFY2(FAsked[0].Text.startsWith("Entries of other folders left out: 1."),
                 qPrintable(FAsked[0].Text));
    }

    // A missing path is named, and the window stays as it was.
    void aMissingPathIsNamedAndChangesNothing() {
        const auto answer = Answer(QMessageBox::Ok);
        Open({"d.txt", "nowhere.txt"});
        QCOMPARE(FAsked.size(), 1u);
        QCOMPARE(FAsked[0].Icon, QMessageBox::Warning);
        QVERIFY(FAsked[0].Text.contains("nowhere.txt"));
        QCOMPARE(Directory(), Folder());
        QCOMPARE(Column(Window(), &TListEntry::Name), QStringList({"x.jpg"}));
        QCOMPARE(Masks()->text(), "*.jpg");
    }

    // A folder or a file whose name is not UTF-8 opens as any other, given as a path or
    // dropped as a URL.
    void namesThatAreNotUtf8Open() {
        const std::string folder = Folder() + "/caf\xE9";
        const std::string file = folder + "/n\xFF";
        QCOMPARE(mkdir(folder.c_str(), 0700), 0);
        close(open(file.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600));
        Open({"caf\xE9"});
        QCOMPARE(Directory(), folder);
        ShowFolder(Window(), Folder());
        Open({file});
        QCOMPARE(Directory(), folder);
        QCOMPARE(Column(Window(), &TListEntry::Name).size(), 1);
        QCOMPARE(Window().ListModel().SelectedCount(), 1);
        ShowFolder(Window(), Folder());
        QVERIFY(
            Drop({QUrl::fromEncoded(QByteArray::fromStdString("file://" + Folder()) + "/caf%E9")}));
        QCOMPARE(Directory(), folder);
        QVERIFY(FAsked.empty());
        // The temporary folder's own removal cannot remove names that are not UTF-8.
        ShowFolder(Window(), Folder());
        QCOMPARE(unlink(file.c_str()), 0);
        QCOMPARE(rmdir(folder.c_str()), 0);
    }

    // A dropped folder is entered; dropped files are given entries; a drop of nothing
    // local is not taken.
    void dropsOfFoldersAndFiles() {
        QVERIFY(Drop({UrlOf("sub")}));
        QCOMPARE(Directory(), Folder() + "/sub");
        AwaitSettled(Window());
        QVERIFY(Column(Window(), &TListEntry::Name).isEmpty());

        QVERIFY(Drop({UrlOf("d.txt"), UrlOf("a*.txt")}));
        QCOMPARE(Directory(), Folder());
        QCOMPARE(Sorted(Column(Window(), &TListEntry::Name)), QStringList({"a*.txt", "d.txt"}));
        QCOMPARE(FocusedName(), "d.txt");

        QVERIFY(!Drop({QUrl("https://example.org/d.txt")}));
        QCOMPARE(Column(Window(), &TListEntry::Name).size(), 2);
    }

    // During a run a drop is refused, by the drag and by the handler, and the run goes on
    // over the entries it started with.
    void aDropDuringARunIsRefused() {
        Masks()->setText("*.txt");
        AwaitSettled(Window());
        Prefix("x", {0, 1, 2});
        bool taken = true;
        const auto answer = Answer(QMessageBox::Yes, [&] {
            taken = Drop({UrlOf("sub")});
            QMimeData data;
            data.setUrls({UrlOf("sub")});
            QDropEvent drop(QPointF(300, 100), Qt::CopyAction, &data, Qt::LeftButton,
                            Qt::NoModifier);
            QApplication::sendEvent(&Window(), &drop);
        });
        Process(Window());
        QVERIFY(!taken);
        QCOMPARE(Directory(), Folder());
        QCOMPARE(Sorted(NamesOnDisk(Folder())),
                 Sorted({"sub", "xa*.txt", "xb;c.txt", "xd.txt", "x.jpg"}));
    }
};

QUORVEL_APP_TEST_MAIN(TestFormGiven)
#include "test_formgiven.moc"
