#include "app/directorylistbox.h"
#include "app/messageboxes.h"
#include "app/spinedit.h"
#include "settings/settings.h"
#include "windowfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <memory>

// The settings a window writes when it closes and the next window reads when it is shown.
class TestFormSettings : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TUserFolders> FFolders;
    std::vector<TMessageBoxRequest> FShown;

    // Shows a new window, as a new start of the program does.
    static std::unique_ptr<TFormQuorvel> Start() {
        auto window = std::make_unique<TFormQuorvel>();
        window->show();
        return window;
    }

    TMessageBoxAnswerer Answerer() {
        return TMessageBoxAnswerer([this](const TMessageBoxRequest& request) {
            FShown.push_back(request);
            return QMessageBox::Ok;
        });
    }

private slots:
    void init() {
        FFolders = std::make_unique<TUserFolders>();
        FShown.clear();
    }

    void cleanup() { FFolders.reset(); }

    // The folder, the masks and every rule come back after a restart exactly as typed:
    // values holding "=", ";", quotes inside them or around them, blanks at either end and
    // letters beyond ASCII included. A find text comes back whatever the mode, and one that
    // does not compile is marked at once.
    void settingsSurviveARestart() {
        const std::string folder = FFolders->Path("Fotos Grüße");
        QDir().mkpath(QString::fromStdString(folder));
        {
            const auto window = Start();
            window->ChangeDirectory(folder);
            Control<QLineEdit>(*window, "edFileMasks")->setText("\"my file.txt\"");
            Control<QComboBox>(*window, "cbbNameMode")->setCurrentIndex(2);
            Control<QLineEdit>(*window, "edNameValueStr")->setText(" a=b;c \"d\" é ");
            Control<TSpinEdit>(*window, "edNameValueInt")->SetValue(7);
            Control<QLineEdit>(*window, "edNameFindStr")->setText("/\"(\\d+)\" = ;ü/i");
            Control<QComboBox>(*window, "cbbExtensionMode")->setCurrentIndex(14);
            Control<QLineEdit>(*window, "edExtensionValueStr")->setText("\"[x]\"");
            Control<TSpinEdit>(*window, "edExtensionValueInt")->SetValue(255);
            Control<QLineEdit>(*window, "edExtensionFindStr")->setText("/(/");
            Control<QComboBox>(*window, "cbbNumberMode")->setCurrentIndex(6);
            Control<TSpinEdit>(*window, "edNumberStart")->SetValue(0);
            Control<TSpinEdit>(*window, "edNumberInc")->SetValue(999);
            Control<TSpinEdit>(*window, "edNumberPad")->SetValue(9);
            Control<QCheckBox>(*window, "cbNonLettersNumbersToSpaces")->setChecked(true);
            Control<QCheckBox>(*window, "cbSetDateToNow")->setChecked(true);
            QVERIFY(window->close());
        }
        const auto window = Start();
        QCOMPARE(Control<TDirectoryListBox>(*window, "DirectoryListBox1")->Directory(), folder);
        QCOMPARE(Control<QLineEdit>(*window, "edFileMasks")->text(), "\"my file.txt\"");
        const TRuleSet rules = window->RuleSet();
        QCOMPARE(rules.NameMode, 2);
        QCOMPARE(QString::fromStdString(rules.NameValueStr), " a=b;c \"d\" é ");
        QCOMPARE(rules.NameValueInt, 7);
        QCOMPARE(QString::fromStdString(rules.NameFindStr), "/\"(\\d+)\" = ;ü/i");
        QCOMPARE(rules.ExtensionMode, 14);
        QCOMPARE(rules.ExtensionValueStr, "\"[x]\"");
        QCOMPARE(rules.ExtensionValueInt, 255);
        QCOMPARE(rules.ExtensionFindStr, "/(/");
        QVERIFY(Control<QLineEdit>(*window, "edExtensionFindStr")->toolTip().contains("missing )"));
        QCOMPARE(rules.NumberMode, 6);
        QCOMPARE(rules.NumberStart, 0);
        QCOMPARE(rules.NumberInc, 999);
        QCOMPARE(rules.NumberPad, 9);
        QVERIFY(rules.NonLettersNumbersToSpaces);
        QVERIFY(!rules.RemoveDuplicatedSpaces);
        QVERIFY(Control<QCheckBox>(*window, "cbSetDateToNow")->isChecked());
    }

    // The boxes' character limits hold for typing only: a mask list and a value longer
    // than their boxes take come back whole after a restart, for quorvel-cli as well, and
    // typing past the limit still stops at it while deleting works.
    // A first start has the designed size. The window's place and size and the column
    // widths the user dragged come back at the next start, and the columns stretch from
    // them; a window closed maximised opens maximised.
    void placeAndColumnWidthsSurviveARestart() {
        const auto widths = [](const TFormQuorvel& window) {
            const QHeaderView* header = Control<QTableView>(window, "lvFiles")->horizontalHeader();
            QList<int> sizes;
            for (int column = 0; column < header->count(); ++column) {
                sizes.append(header->sectionSize(column));
            }
            return sizes;
        };
        {
            const auto window = Start();
            QCOMPARE(window->size(), QSize(681, 445));
            window->setGeometry(40, 30, 900, 500);
            QTRY_COMPARE(window->size(), QSize(900, 500));
            Control<QTableView>(*window, "lvFiles")->horizontalHeader()->resizeSection(2, 90);
            QVERIFY(window->close());
        }
        {
            const auto window = Start();
            QTRY_COMPARE(window->geometry(), QRect(40, 30, 900, 500));
            QCOMPARE(widths(*window), QList<int>({240, 239, 90, 130}));
            window->resize(681, 445);
            QTRY_COMPARE(widths(*window), QList<int>({130, 130, 90, 130}));
            window->showMaximized();
            QTRY_VERIFY(window->isMaximized());
            QVERIFY(window->close());
        }
        const auto window = Start();
        QTRY_VERIFY(window->isMaximized());
        window->showNormal();
        QTRY_COMPARE(window->size(), QSize(681, 445));
    }

    void longTextsAreKeptWholeAndTypingStopsAtTheLimit() {
        const QString masks = QString("*.jpeg ").repeated(10);
        const QString value = QString("v").repeated(300);
        {
            const auto window = Start();
            Control<QLineEdit>(*window, "edFileMasks")->setText(masks);
            Control<QLineEdit>(*window, "edNameValueStr")->setText(value);
            Control<QLineEdit>(*window, "edExtensionFindStr")->setText(value);
            QVERIFY(window->close());
        }
        const TSettings saved = ::LoadSettings(TIniFile(SettingsPath(RunningExecutablePath())));
        QCOMPARE(QString::fromStdString(saved.Mask), masks);
        QCOMPARE(QString::fromStdString(saved.Rules.NameValueStr), value);
        const auto window = Start();
        QCOMPARE(Control<QLineEdit>(*window, "edFileMasks")->text(), masks);
        QCOMPARE(Control<QLineEdit>(*window, "edNameValueStr")->text(), value);
        QCOMPARE(Control<QLineEdit>(*window, "edExtensionFindStr")->text(), value);

        Control<QComboBox>(*window, "cbbNameMode")->setCurrentIndex(tmNameFindReplace);
        AwaitSettled(*window); // the idle moment enables the name's boxes
        Control<QLineEdit>(*window, "edFileMasks")->setFocus();
        Control<QLineEdit>(*window, "edFileMasks")->end(false);
        QTest::keyClicks(Control<QLineEdit>(*window, "edFileMasks"), "x");
        QCOMPARE(Control<QLineEdit>(*window, "edFileMasks")->text(), masks);
        QTest::keyClick(Control<QLineEdit>(*window, "edFileMasks"), Qt::Key_Backspace);
        QCOMPARE(Control<QLineEdit>(*window, "edFileMasks")->text(), masks.chopped(1));
        struct TLimit {
            QLineEdit* Edit;
            int Length;
        };
        for (const TLimit& limit : {TLimit{Control<QLineEdit>(*window, "edFileMasks"), 64},
                                    TLimit{Control<QLineEdit>(*window, "edNameValueStr"), 255},
                                    TLimit{Control<QLineEdit>(*window, "edNameFindStr"), 255}}) {
            limit.Edit->clear();
            QTest::keyClicks(limit.Edit, QString("y").repeated(limit.Length + 5));
            QCOMPARE(limit.Edit->text().size(), limit.Length);
        }
    }

    // With the saved folder gone and no documents folder either, the window opens on the
    // home folder; no message is shown.
    void aGoneFolderFallsBackToTheHomeFolder() {
        const std::string folder = FFolders->Path("gone");
        QDir().mkpath(QString::fromStdString(folder));
        const auto answer = Answerer();
        QVERIFY(Start()->close()); // the first start saves the home folder
        {
            const auto window = Start();
            window->ChangeDirectory(folder);
            QVERIFY(window->close());
        }
        QDir(QString::fromStdString(folder)).removeRecursively();
        QCOMPARE(Control<TDirectoryListBox>(*Start(), "DirectoryListBox1")->Directory(),
                 FFolders->Path("home"));
        QVERIFY(FShown.empty());
    }

    // A settings file that cannot be read is shown; the window opens as on a first start
    // and keeps its title and commands up to date.
    void anUnreadableSettingsFileIsShown() {
        QFile file(QString::fromStdString(FFolders->Path("config")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        const auto answer = Answerer();
        const auto window = Start();
        QCOMPARE(FShown.size(), 1u);
        QCOMPARE(FShown[0].Icon, QMessageBox::Critical);
        QCOMPARE(Control<TDirectoryListBox>(*window, "DirectoryListBox1")->Directory(),
                 FFolders->Path("home"));
        QEventLoop idle; // the title is kept whenever the event loop waits
        QTimer::singleShot(10, &idle, &QEventLoop::quit);
        idle.exec();
        QCOMPARE(window->windowTitle(), "home :: Quorvel");
    }

    // A save that fails shows its message and the window closes all the same.
    void aFailedSaveIsShownAndTheWindowCloses_data() {
        QTest::addColumn<bool>("configurationIsAFile");
        QTest::addColumn<QString>("folderName");
        QTest::addColumn<QString>("message");
        QTest::newRow("the configuration folder is a file") << true << "files"
                                                            << "Could not";
        QTest::newRow("a folder name with a line break")
            << false << "two\nlines"
            << "An ini file cannot hold the value of Directory";
    }
    void aFailedSaveIsShownAndTheWindowCloses() {
        QFETCH(bool, configurationIsAFile);
        QFETCH(QString, folderName);
        QFETCH(QString, message);
        const std::string folder = FFolders->Path(folderName);
        QDir().mkpath(QString::fromStdString(folder));
        const auto answer = Answerer();
        const auto window = Start();
        window->ChangeDirectory(folder);
        if (configurationIsAFile) {
            QFile file(QString::fromStdString(FFolders->Path("config")));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QVERIFY(window->close());
        QVERIFY(!window->isVisible());
        QCOMPARE(FShown.size(), 1u);
        QCOMPARE(FShown[0].Icon, QMessageBox::Critical);
        QVERIFY2(FShown[0].Text.startsWith(message), qPrintable(FShown[0].Text));
    }
};

QUORVEL_APP_TEST_MAIN(TestFormSettings)
#include "test_formsettings.moc"
