#include "app/directorylistbox.h"
#include "app/messageboxes.h"
#include "windowfixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

// Moving between folders from code, and the list commands that hand entries to the
// desktop.
class TestFormNavigation : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TWindowOnFolder> F;

    TFormQuorvel& Window() { return F->Window; }
    std::string Directory() {
        return Control<TDirectoryListBox>(Window(), "DirectoryListBox1")->Directory();
    }

    // Focuses the row's entry as a click would.
    void Focus(int row) {
        Control<QTableView>(Window(), "lvFiles")
            ->setCurrentIndex(Control<QTableView>(Window(), "lvFiles")->model()->index(row, 0));
    }

private slots:
    // A window on a folder holding the sub-folder "photos.2024" and the file "notes.txt".
    void init() { F = std::make_unique<TWindowOnFolder>(QStringList{"photos.2024/", "notes.txt"}); }

    void cleanup() { F.reset(); }

    // A switch from code refills the list once, also when the folder stays the same.
    void changeDirectoryRefillsOnce_data() {
        QTest::addColumn<QString>("folder");
        QTest::newRow("the current folder") << "";
        QTest::newRow("a sub-folder") << "/photos.2024";
    }
    void changeDirectoryRefillsOnce() {
        QFETCH(QString, folder);
        QSignalSpy refills(Control<QTimer>(Window(), "TmrFiles"), &QTimer::timeout);
        Window().ChangeDirectory(F->Folder + folder.toStdString());
        QCOMPARE(Directory(), F->Folder + folder.toStdString());
        QTRY_COMPARE(refills.count(), 1);
        QTest::qWait(600);
        QCOMPARE(refills.count(), 1);
    }

    // A folder that cannot be entered shows why; the folder stays and the list is
    // refilled all the same.
    void aFolderThatCannotBeEnteredStays() {
        std::vector<TMessageBoxRequest> shown;
        const TMessageBoxAnswerer answer([&](const TMessageBoxRequest& request) {
            shown.push_back(request);
            return QMessageBox::Ok;
        });
        Control<QTimer>(Window(), "TmrFiles")->stop();
        Control<QAction>(Window(), "Documents1")
            ->trigger(); // the home folder has no Documents folder
        QCOMPARE(shown.size(), 1u);
        QCOMPARE(shown[0].Icon, QMessageBox::Critical);
        QVERIFY(shown[0].Text.contains(QString::fromStdString(F->Folders.Path("home/Documents"))));
        QCOMPARE(Directory(), F->Folder);
        QVERIFY(Control<QTimer>(Window(), "TmrFiles")->isActive());
    }

    // A click on the button opens the menu under it, left-aligned with it; an item enters
    // its folder.
    void theSpecialFoldersMenuEntersAFolder() {
        QPoint shownAt;
        QTimer::singleShot(0, [&] {
            QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu == Control<QMenu>(Window(), "PopupMenu1"));
            shownAt = menu->pos();
            menu->close();
            Control<QAction>(Window(), "Temporary1")->trigger();
        });
        Control<QPushButton>(Window(), "BtnSpecialFolders")->click();
        const QPushButton* button = Control<QPushButton>(Window(), "BtnSpecialFolders");
        QCOMPARE(shownAt, button->mapToGlobal(QPoint(0, button->height() - 1)));
        QCOMPARE(Directory(), F->Folders.Path("tmp"));
    }

    // A double-click opens the focused entry: a folder is entered whatever its name looks
    // like, a file goes to the desktop with the folder as working directory. With nothing
    // focused it does nothing.
    void aDoubleClickOpensTheFocusedEntry() {
        Window().lvFilesDblClick();
        QCOMPARE(Directory(), F->Folder);
        QVERIFY(F->Desktop.Opened.empty());

        Focus(1); // notes.txt, after the folder
        Window().lvFilesDblClick();
        QCOMPARE(Directory(), F->Folder);
        QCOMPARE(F->Desktop.Opened.size(), 1u);
        QCOMPARE(F->Desktop.Opened[0].first, F->Folder + "/notes.txt");
        QCOMPARE(F->Desktop.Opened[0].second, F->Folder);

        Focus(0);
        Window().lvFilesDblClick();
        QCOMPARE(Directory(), F->Folder + "/photos.2024");
        QCOMPARE(F->Desktop.Opened.size(), 1u);
    }

    // A double-click by mouse on the blank part below the rows opens the focused entry too,
    // and one on a row opens it once.
    void aDoubleClickAnywhereInTheListOpens() {
        Focus(1);
        QWidget* rows = Control<QTableView>(Window(), "lvFiles")->viewport();
        QTest::mouseDClick(rows, Qt::LeftButton, {}, QPoint(5, rows->height() - 5));
        QCOMPARE(F->Desktop.Opened.size(), 1u);
        QCOMPARE(F->Desktop.Opened[0].first, F->Folder + "/notes.txt");
        QTest::mouseDClick(
            rows, Qt::LeftButton, {},
            Control<QTableView>(Window(), "lvFiles")
                ->visualRect(Control<QTableView>(Window(), "lvFiles")->currentIndex())
                .center());
        QCOMPARE(F->Desktop.Opened.size(), 2u);
    }

    // Go To opens the current folder itself, even with a file focused.
    void goToOpensTheFolder() {
        Focus(1);
        Window().UpdateControls();
        Control<QAction>(Window(), "ActGoTo1")->trigger();
        QCOMPARE(F->Desktop.Opened.size(), 1u);
        QCOMPARE(F->Desktop.Opened[0].first, F->Folder);
        QCOMPARE(F->Desktop.Opened[0].second, "");
    }

    void theAboutBoxBeginsWithTheCaptionAtCreation() {
        std::vector<TMessageBoxRequest> shown;
        const TMessageBoxAnswerer answer([&](const TMessageBoxRequest& request) {
            shown.push_back(request);
            return QMessageBox::Ok;
        });
        Window().UpdateControls(); // the title now names the folder
        Control<QAction>(Window(), "ActAbout")->trigger();
        QCOMPARE(shown.size(), 1u);
        QCOMPARE(shown[0].Caption, "About");
        QCOMPARE(shown[0].Icon, QMessageBox::Information);
        QCOMPARE(shown[0].Text, "Quorvel\n\nMass files renamer utility.\n\n"
                                "https://quorvel.example.org\nquorvel@example.org\n\n" +
                                    Control<QLabel>(Window(), "LblCopyright")->text());
    }
};

QUORVEL_APP_TEST_MAIN(TestFormNavigation)
#include "test_formnavigation.moc"
