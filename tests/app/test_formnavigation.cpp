#include "app/directorylistbox.h"
#include "app/messageboxes.h"
#include "app/textprompts.h"
#include "windowfixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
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

    // The user's home and media folders follow the designed items, then Go to Folder; each
    // enters its folder.
    void theUserFoldersFollowTheDesignedItems() {
        QStringList items;
        for (const QAction* item : Control<QMenu>(Window(), "PopupMenu1")->actions()) {
            items << (item->isSeparator() ? QStringLiteral("-") : item->objectName());
        }
        QCOMPARE(items, QStringList({"Desktop1", "Documents1", "ApplicationData1", "Temporary1",
                                     "-", "Home1", "Pictures1", "Music1", "Videos1", "Downloads1",
                                     "-", "GoToFolder1"}));
        const std::pair<const char*, const char*> folders[] = {{"Home1", ""},
                                                               {"Pictures1", "/Pictures"},
                                                               {"Music1", "/Music"},
                                                               {"Videos1", "/Videos"},
                                                               {"Downloads1", "/Downloads"}};
        for (const auto& [item, folder] : folders) {
            const std::string path = F->Folders.Path("home") + folder;
            QDir().mkpath(QString::fromStdString(path));
            Control<QAction>(Window(), item)->trigger();
            QCOMPARE(Directory(), path);
        }
    }

    // Ctrl+L asks for a folder with completion, starting from the folder shown, and enters
    // the folder typed: relative to the folder shown, or under the home folder with "~". A
    // path that is no folder is told as such and changes nothing; an empty one does nothing.
    void ctrlLEntersTheFolderTyped() {
        std::vector<TTextPromptRequest> asked;
        QStringList typed = {"photos.2024", "../notes.txt", "", "~"};
        const TTextPromptAnswerer prompt([&](const TTextPromptRequest& request) {
            asked.push_back(request);
            return std::optional<QString>(typed.takeFirst());
        });
        std::vector<TMessageBoxRequest> shown;
        const TMessageBoxAnswerer answer([&](const TMessageBoxRequest& request) {
            shown.push_back(request);
            return QMessageBox::Ok;
        });
        QApplication::setActiveWindow(&Window());
        QVERIFY(QTest::qWaitForWindowActive(&Window()));
        Control<QTableView>(Window(), "lvFiles")->setFocus();
        QTest::keyClick(Control<QTableView>(Window(), "lvFiles"), Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(asked.size(), 1u);
        QCOMPARE(asked[0].Caption, "Go to Folder");
        QCOMPARE(asked[0].Text, QString::fromStdString(F->Folder));
        QVERIFY(asked[0].CompletesFolders);
        QCOMPARE(Directory(), F->Folder + "/photos.2024");

        Control<QAction>(Window(), "GoToFolder1")->trigger();
        QCOMPARE(shown.size(), 1u);
        QCOMPARE(shown[0].Icon, QMessageBox::Warning);
        QCOMPARE(shown[0].Text,
                 "'" + QString::fromStdString(F->Folder) + "/notes.txt' is not a folder.");
        QCOMPARE(Directory(), F->Folder + "/photos.2024");
        Control<QAction>(Window(), "GoToFolder1")->trigger();
        QCOMPARE(Directory(), F->Folder + "/photos.2024");
        Control<QAction>(Window(), "GoToFolder1")->trigger();
        QCOMPARE(Directory(), F->Folders.Path("home"));
        QCOMPARE(shown.size(), 1u);
    }

    // A double-click opens the focused entry: a folder is entered whatever its name looks
    // like, a file goes to the desktop with the folder as working directory. With nothing
    // focused it does nothing.
    void aDoubleClickOpensTheFocusedEntry() {
        QWidget* rows = Control<QTableView>(Window(), "lvFiles")->viewport();
        const auto doubleClick = [rows] {
            QTest::mouseDClick(rows, Qt::LeftButton, {}, QPoint(5, rows->height() - 5));
        };
        doubleClick();
        QCOMPARE(Directory(), F->Folder);
        QVERIFY(F->Desktop.Opened.empty());

        Focus(1); // notes.txt, after the folder
        doubleClick();
        QCOMPARE(Directory(), F->Folder);
        QCOMPARE(F->Desktop.Opened.size(), 1u);
        QCOMPARE(F->Desktop.Opened[0].first, F->Folder + "/notes.txt");
        QCOMPARE(F->Desktop.Opened[0].second, F->Folder);

        Focus(0);
        doubleClick();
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

    // Home and End focus and select the first and the last row, Shift+Home selects up to
    // the first.
    void homeAndEndGoToTheFirstAndTheLastRow() {
        MakeEntries(QString::fromStdString(F->Folder), {"a.txt", "b.txt"});
        ShowFolder(Window(), F->Folder);
        auto* list = Control<QTableView>(Window(), "lvFiles");
        list->setFocus();
        Focus(1);
        const auto selectedRows = [list] {
            QList<int> rows;
            for (const QModelIndex& index : list->selectionModel()->selectedRows()) {
                rows.append(index.row());
            }
            std::sort(rows.begin(), rows.end());
            return rows;
        };
        QTest::keyClick(list, Qt::Key_End);
        QCOMPARE(list->currentIndex().row(), 3);
        QCOMPARE(selectedRows(), QList<int>({3}));
        QTest::keyClick(list, Qt::Key_Home);
        QCOMPARE(list->currentIndex().row(), 0);
        QCOMPARE(selectedRows(), QList<int>({0}));
        Focus(2);
        QTest::keyClick(list, Qt::Key_Home, Qt::ShiftModifier);
        QCOMPARE(list->currentIndex().row(), 0);
        QCOMPARE(Window().ListModel().SelectedCount(), 3u);
    }

    // Go To opens the current folder itself, even with a file focused.
    void goToOpensTheFolder() {
        Focus(1);
        AwaitSettled(Window());
        Control<QAction>(Window(), "ActGoTo1")->trigger();
        QCOMPARE(F->Desktop.Opened.size(), 1u);
        QCOMPARE(F->Desktop.Opened[0].first, F->Folder);
        QCOMPARE(F->Desktop.Opened[0].second, "");
    }

    // The caption at creation first, the version and the licence last.
    void theAboutBox() {
        std::vector<TMessageBoxRequest> shown;
        const TMessageBoxAnswerer answer([&](const TMessageBoxRequest& request) {
            shown.push_back(request);
            return QMessageBox::Ok;
        });
        AwaitSettled(Window()); // the title now names the folder
        Control<QAction>(Window(), "ActAbout")->trigger();
        QCOMPARE(shown.size(), 1u);
        QCOMPARE(shown[0].Caption, "About");
        QCOMPARE(shown[0].Icon, QMessageBox::Information);
        QCOMPARE(shown[0].Text, "Quorvel\n\nMass files renamer utility.\n\n"
                                "https://quorvel.example.org\nquorvel@example.org\n\n" +
                                    Control<QLabel>(Window(), "LblCopyright")->text() +
                                    "\nVersion " QUORVEL_VERSION
                                    ", licensed under GPL-3.0-or-later");
    }
};

QUORVEL_APP_TEST_MAIN(TestFormNavigation)
#include "test_formnavigation.moc"
