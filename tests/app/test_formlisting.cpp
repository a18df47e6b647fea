#include "app/directorylistbox.h"
#include "windowfixture.h"

#include <QAction>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <memory>

// A folder large enough that its scan does not end at once, listed by the window as it is
// scanned.
class TestFormListing : public QObject, private TRunFixture {
    Q_OBJECT

private:
    static constexpr int LargeFolder = 20000;

    QTimer* Listing() { return Control<QTimer>(Window(), "TmrListing"); }
    int Rows() { return Window().ListModel().rowCount(); }

    // Starts the refill of the window's folder, as the refill timer does when it runs out.
    void StartRefill() {
        Window().ChangeDirectory(F->Folder);
        FireTimer(Window(), "TmrFiles");
    }

    // Handles events until the list is complete; whether rows showed while it was not.
    bool AwaitList() {
        bool rowsWhileListing = false;
        while (Listing()->isActive()) {
            rowsWhileListing = rowsWhileListing || Rows() > 0;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        return rowsWhileListing;
    }

private slots:
    // An empty window on a folder of 20,000 files ("f00000" ...), and a first wait of none,
    // so that every refill of the folder shows while it lists.
    void init() {
        F = std::make_unique<TWindowOnFolder>(QStringList{});
        QStringList names;
        for (int i = 0; i < LargeFolder; ++i) {
            names.append(QString("f%1").arg(i, 5, 10, QChar('0')));
        }
        MakeEntries(QString::fromStdString(F->Folder), names);
        FAsked.clear();
        TFormQuorvel::SetFirstListWait(std::chrono::milliseconds(0));
    }

    void cleanup() {
        F.reset();
        TFormQuorvel::SetFirstListWait(std::chrono::minutes(1));
    }

    // The rows show while the folder is listed, under the wait cursor; the list ends whole,
    // in order, with every Size shown, and the cursor back.
    void aLargeFolderShowsWhileItIsListed() {
        StartRefill();
        QVERIFY(Listing()->isActive());
        QVERIFY(QApplication::overrideCursor() != nullptr);
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QVERIFY(AwaitList());

        QCOMPARE(Rows(), LargeFolder);
        const QStringList names = Column(Window(), &TListEntry::Name);
        QCOMPARE(names.first(), QString("f00000"));
        QCOMPARE(names.last(), QString("f19999"));
        QCOMPARE(ShownColumn(Window(), TListEntriesModel::colSize).last(), QString("0"));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // Another folder entered while one lists ends that refill: only its entries come.
    void aFolderChangeEndsTheRefill() {
        StartRefill();
        QVERIFY(Listing()->isActive());
        const std::string other = F->Folders.Path("other");
        QDir().mkpath(QString::fromStdString(other));
        MakeEntries(QString::fromStdString(other), {"only.txt"});
        ShowFolder(Window(), other);
        AwaitList();
        QTest::qWait(50);
        QCOMPARE(Column(Window(), &TListEntry::Name), QStringList{"only.txt"});
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // Process pressed while the list fills waits for the whole list, then renames what was
    // selected, with the Previews of the complete list.
    void processWaitsForTheList() {
        StartRefill();
        while (Rows() < 2) {
            QVERIFY(Listing()->isActive());
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        // The window takes no more of the scan until Process waits for it.
        Listing()->stop();
        QVERIFY(Rows() < LargeFolder || !Window().ListModel().Entries().back().Sized);
        QStringList selected = Column(Window(), &TListEntry::Name).mid(0, 2);
        selected.sort();
        SelectRows(Window(), {0, 1});
        Control<QComboBox>(Window(), "cbbNameMode")->setCurrentIndex(1);
        Control<QLineEdit>(Window(), "edNameValueStr")->setText("x");
        const auto answer = Answer(QMessageBox::Yes);
        Process(Window());

        QCOMPARE(FAsked.size(), std::size_t{1});
        const QStringList onDisk = NamesOnDisk(F->Folder);
        QCOMPARE(onDisk.size(), LargeFolder);
        QCOMPARE(onDisk.filter(QRegularExpression("^x")),
                 QStringList({"x" + selected[0], "x" + selected[1]}));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }
};

QUORVEL_APP_TEST_MAIN(TestFormListing)
#include "test_formlisting.moc"
