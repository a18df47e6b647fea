#include "app/spinedit.h"
#include "windowfixture.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

// The live preview: what schedules a pass, and what one pass shows.
class TestFormPreview : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TWindowOnFolder> F;

    TFormQuorvel& Window() { return F->Window; }

private slots:
    // A window on a folder of five files, a.txt to e.txt, none selected.
    void init() {
        F = std::make_unique<TWindowOnFolder>(
            QStringList{"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"});
    }

    void cleanup() { F.reset(); }

    // Every change restarts the countdown, so a burst gives one pass, 500 ms after the last
    // change; "Set date to now" changes no name and schedules nothing.
    void aBurstOfChangesGivesOnePass() {
        const TDesignedChangeDelay designed;
        QSignalSpy passes(Control<QTimer>(Window(), "TmrPreviews"), &QTimer::timeout);
        SelectRows(Window(), {0, 2});
        Control<QComboBox>(Window(), "cbbNameMode")->setCurrentIndex(1); // Prefix
        AwaitIdle();
        for (const char* key : {"x", "y", "z"}) {
            QTest::qWait(150);
            QTest::keyClicks(Control<QLineEdit>(Window(), "edNameValueStr"), key);
            QVERIFY(Control<QTimer>(Window(), "TmrPreviews")->remainingTime() > 400);
        }
        QTest::qWait(150);
        Control<QCheckBox>(Window(), "cbRemoveDuplicatedSpaces")->click();
        QVERIFY(Control<QTimer>(Window(), "TmrPreviews")->remainingTime() > 400);
        QTRY_COMPARE(passes.count(), 1);
        QCOMPARE(Column(Window(), &TListEntry::Preview),
                 QStringList({"xyza.txt", "b.txt", "xyzc.txt", "d.txt", "e.txt"}));

        Control<QCheckBox>(Window(), "cbSetDateToNow")->click();
        QVERIFY(!Control<QTimer>(Window(), "TmrPreviews")->isActive());
        QTest::qWait(600);
        QCOMPARE(passes.count(), 1);
    }

    // Typing a pattern key by key restarts the countdown like any value box, through the
    // patterns that do not compile yet, and gives one pass with the finished pattern, on
    // the name part alone.
    void typingInTheFindBoxGivesOnePass() {
        const TDesignedChangeDelay designed;
        QSignalSpy passes(Control<QTimer>(Window(), "TmrPreviews"), &QTimer::timeout);
        SelectRows(Window(), {0, 2, 4});
        Control<QComboBox>(Window(), "cbbNameMode")->setCurrentIndex(tmNameFindReplace);
        AwaitIdle();
        QTest::keyClicks(Control<QLineEdit>(Window(), "edNameValueStr"), "$1_$1");
        QTest::qWait(300);
        QTest::keyClicks(Control<QLineEdit>(Window(), "edNameFindStr"), "/^([ae])$/");
        QVERIFY(Control<QTimer>(Window(), "TmrPreviews")->remainingTime() > 400);
        QCOMPARE(passes.count(), 0);
        QTRY_COMPARE(passes.count(), 1);
        QCOMPARE(Column(Window(), &TListEntry::Preview),
                 QStringList({"a_a.txt", "b.txt", "c.txt", "d.txt", "e_e.txt"}));
        QCOMPARE(Control<QLineEdit>(Window(), "edNameFindStr")->toolTip(),
                 Control<QLineEdit>(Window(), "edNameFindStr")->placeholderText());
    }

    // With nothing selected no change schedules a pass; the next pass after a selection
    // gives every unselected entry its Name back.
    void nothingSelectedSchedulesNothing() {
        Control<QComboBox>(Window(), "cbbNameMode")->setCurrentIndex(1);
        AwaitIdle();
        QTest::keyClicks(Control<QLineEdit>(Window(), "edNameValueStr"), "x");
        Control<TSpinEdit>(Window(), "edNumberStart")->SetValue(5);
        Control<QCheckBox>(Window(), "cbNonLettersNumbersToSpaces")->click();
        QVERIFY(!Control<QTimer>(Window(), "TmrPreviews")->isActive());

        SelectRows(Window(), {1});
        QVERIFY(Control<QTimer>(Window(), "TmrPreviews")->isActive());
        AwaitSettled(Window());
        Control<QTableView>(Window(), "lvFiles")->clearSelection();
        QVERIFY(!Control<QTimer>(Window(), "TmrPreviews")->isActive());
        QCOMPARE(Column(Window(), &TListEntry::Preview)[1], "xb.txt");
    }

    // Moving through an open mode list schedules nothing, nor does its closing by itself;
    // the item chosen as it closes schedules one pass, which uses that item.
    void browsingAnOpenModeListSchedulesNothing() {
        SelectRows(Window(), {0});
        Control<QTimer>(Window(), "TmrPreviews")->stop();
        QComboBox* mode = Control<QComboBox>(Window(), "cbbNameMode");
        Control<QLineEdit>(Window(), "edNameValueStr")->setText("x");
        Control<QTimer>(Window(), "TmrPreviews")->stop();

        mode->showPopup();
        QTest::keyClick(mode->view(), Qt::Key_Down);
        QTest::keyClick(mode->view(), Qt::Key_Down);
        QTest::keyClick(mode->view(), Qt::Key_Down);
        emit mode->activated(mode->currentIndex()); // as a list that reports while open would
        QVERIFY(!Control<QTimer>(Window(), "TmrPreviews")->isActive());
        QTest::keyClick(mode->view(), Qt::Key_Return);
        QVERIFY(!mode->view()->isVisible());
        QCOMPARE(mode->currentIndex(), 3); // Suffix
        QVERIFY(Control<QTimer>(Window(), "TmrPreviews")->isActive());
        AwaitSettled(Window());
        QCOMPARE(Column(Window(), &TListEntry::Preview)[0], "ax.txt");

        mode->showPopup();
        QTest::keyClick(mode->view(), Qt::Key_Down);
        QTest::keyClick(mode->view(), Qt::Key_Escape);
        QCOMPARE(mode->currentIndex(), 3);
        QVERIFY(!Control<QTimer>(Window(), "TmrPreviews")->isActive());
    }

    // Only the selected entries take numbers, 0, 1, 2 in list order; the pass redraws the
    // rows it rewrote as one range.
    void selectedEntriesAreNumberedInListOrder() {
        Control<QComboBox>(Window(), "cbbNumberMode")->setCurrentIndex(2); // Name Suffix
        Control<TSpinEdit>(Window(), "edNumberStart")->SetValue(0);
        SelectRows(Window(), {0, 2, 3});
        QSignalSpy changed(&Window().ListModel(), &QAbstractItemModel::dataChanged);
        AwaitSettled(Window());
        QCOMPARE(Column(Window(), &TListEntry::Preview),
                 QStringList({"a0.txt", "b.txt", "c1.txt", "d2.txt", "e.txt"}));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed[0][0].value<QModelIndex>().row(), 0);
        QCOMPARE(changed[0][1].value<QModelIndex>().row(), 3);
        QVERIFY(Control<QProgressBar>(Window(), "ProgressBar1")->isHidden());
    }

    // A column click sorts the list again; with a number mode the next pass numbers the
    // new order, without one the click schedules nothing.
    void aColumnClickRenumbers() {
        SelectRows(Window(), {0, 1});
        AwaitSettled(Window());
        ClickColumn(Window(), 0);
        QVERIFY(!Control<QTimer>(Window(), "TmrPreviews")->isActive());

        ChooseMode(Window(), "cbbNumberMode", 1); // Name Prefix
        AwaitSettled(Window());
        QCOMPARE(Column(Window(), &TListEntry::Preview),
                 QStringList({"e.txt", "d.txt", "c.txt", "1b.txt", "2a.txt"}));
        ClickColumn(Window(), 0);
        QVERIFY(Control<QTimer>(Window(), "TmrPreviews")->isActive());
        AwaitSettled(Window());
        QCOMPARE(Column(Window(), &TListEntry::Preview),
                 QStringList({"1a.txt", "2b.txt", "c.txt", "d.txt", "e.txt"}));
    }
};

QUORVEL_APP_TEST_MAIN(TestFormPreview)
#include "test_formpreview.moc"
