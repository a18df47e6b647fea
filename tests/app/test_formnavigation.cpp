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
    std::unique_ptr<TUserFolders> FFolders;
    std::unique_ptr<TDesktopRecorder> FDesktop;
    std::unique_ptr<TFormQuorvel> FWindow;
    std::string FFolder;

    TFormQuorvel& Window() { return *FWindow; }
    std::string Directory() { return Window().DirectoryListBox1->Directory(); }

    // Focuses the row's entry as a click would.
    void Focus(int row) {
        Window().lvFiles->setCurrentIndex(Window().lvFiles->model()->index(row, 0));
    }

private slots:
    // A window on a folder holding the sub-folder "photos.2024" and the file "notes.txt".
    void init() {
        FFolders = std::make_unique<TUserFolders>();
        FDesktop = std::make_unique<TDesktopRecorder>();
        FFolder = FFolders->Path("files");
        QDir().mkpath(QString::fromStdString(FFolder));
        MakeEntries(QString::fromStdString(FFolder), {"photos.2024/", "notes.txt"});
        FWindow = std::make_unique<TFormQuorvel>();
        FWindow->show();
        ShowFolder(Window(), FFolder);
    }

    void cleanup() {
        FWindow.reset();
        FDesktop.reset();
        FFolders.reset();
    }

    // A switch from code refills the list once, also when the folder stays the same.
    void changeDirectoryRefillsOnce_data() {
        QTest::addColumn<QString>("folder");
        QTest::newRow("the current folder") << "";
        QTest::newRow("a sub-folder") << "/photos.2024";
    }
    void changeDirectoryRefillsOnce() {
        QFETCH(QString, folder);
        QSignalSpy refills(Window().TmrFiles, &QTimer::timeout);
        Window().ChangeDirectory(FFolder + folder.toStdString());
        QCOMPARE(Directory(), FFolder + folder.toStdString());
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
        Window().TmrFiles->stop();
        Window().Documents1->trigger(); // the home folder has no Documents folder
        QCOMPARE(shown.size(), 1u);
        QCOMPARE(shown[0].Icon, QMessageBox::Critical);
        QVERIFY(shown[0].Text.contains(QString::fromStdString(FFolders->Path("home/Documents"))));
        QCOMPARE(Directory(), FFolder);
        QVERIFY(Window().TmrFiles->isActive());
    }

    // The menu opens under the button, left-aligned with it; an item enters its folder.
    void theSpecialFoldersMenuEntersAFolder() {
        QPoint shownAt;
        QTimer::singleShot(0, [&] {
            QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu == Window().PopupMenu1);
            shownAt = menu->pos();
            menu->close();
            Window().Temporary1->trigger();
        });
        Window().BtnSpecialFoldersClick();
        const QPushButton* button = Window().BtnSpecialFolders;
        QCOMPARE(shownAt, button->mapToGlobal(QPoint(0, button->height() - 1)));
        QCOMPARE(Directory(), FFolders->Path("tmp"));
    }

    // A double-click opens the focused entry: a folder is entered whatever its name looks
    // like, a file goes to the desktop with the folder as working directory. With nothing
    // focused it does nothing.
    void aDoubleClickOpensTheFocusedEntry() {
        Window().lvFilesDblClick();
        QCOMPARE(Directory(), FFolder);
        QVERIFY(FDesktop->Opened.empty());

        Focus(1); // notes.txt, after the folder
        Window().lvFilesDblClick();
        QCOMPARE(Directory(), FFolder);
        QCOMPARE(FDesktop->Opened.size(), 1u);
        QCOMPARE(FDesktop->Opened[0].first, FFolder + "/notes.txt");
        QCOMPARE(FDesktop->Opened[0].second, FFolder);

        Focus(0);
        Window().lvFilesDblClick();
        QCOMPARE(Directory(), FFolder + "/photos.2024");
        QCOMPARE(FDesktop->Opened.size(), 1u);
    }

    // Go To opens the current folder itself, even with a file focused.
    void goToOpensTheFolder() {
        Focus(1);
        Window().UpdateControls();
        Window().ActGoTo1->trigger();
        QCOMPARE(FDesktop->Opened.size(), 1u);
        QCOMPARE(FDesktop->Opened[0].first, FFolder);
        QCOMPARE(FDesktop->Opened[0].second, "");
    }

    void theAboutBoxBeginsWithTheCaptionAtCreation() {
        std::vector<TMessageBoxRequest> shown;
        const TMessageBoxAnswerer answer([&](const TMessageBoxRequest& request) {
            shown.push_back(request);
            return QMessageBox::Ok;
        });
        Window().UpdateControls(); // the title now names the folder
        Window().ActAbout->trigger();
        QCOMPARE(shown.size(), 1u);
        QCOMPARE(shown[0].Caption, "About");
        QCOMPARE(shown[0].Icon, QMessageBox::Information);
        QCOMPARE(shown[0].Text, "Quorvel\n\nMass files renamer utility.\n\n"
                                "https://quorvel.example.org\nquorvel@example.org\n\n" +
                                    Window().LblCopyright->text());
    }
};

QUORVEL_APP_TEST_MAIN(TestFormNavigation)
#include "test_formnavigation.moc"
