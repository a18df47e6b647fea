#include "app/messageboxes.h"
#include "pattern/patternfields.h"
#include "tests/media/mediafixtures.h"
#include "windowfixture.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <fstream>
#include <map>
#include <memory>

// The name mode "Pattern" in the window: the template box, the Previews that wait for the
// values of their files and fill in while the window stays responsive, and Process, which
// waits for them.
class TestFormPattern : public QObject, private TRunFixture {
    Q_OBJECT

private:
    // Two photos taken on different days, and a text file with no date taken.
    void MakePhotos() {
        const std::map<std::string, std::string> taken = {
            {"a.jpg", "2024:07:01 14:03:22"},
            {"b.jpg", "2023:12:31 23:59:58"},
        };
        for (const auto& [name, date] : taken) {
            const std::string path = F->Folder + "/" + name;
            std::ofstream(path, std::ios::binary) << MinimalJpeg();
            WriteExif(path, {{"Exif.Photo.DateTimeOriginal", date}});
        }
        ShowFolder(Window(), F->Folder);
    }

    // Selects the rows and shows the Previews of the template, whose values the window
    // then reads.
    void Pattern(const char* text, std::initializer_list<int> rows) {
        SelectRows(Window(), rows);
        Control<QComboBox>(Window(), "cbbNameMode")->setCurrentIndex(tmNamePattern);
        Control<QLineEdit>(Window(), "edNameValueStr")->setText(text);
        QTRY_VERIFY(!Control<QTimer>(Window(), "TmrPreviews")->isActive());
    }

    QVariant PreviewData(int row, int role) {
        const TListEntriesModel& model = Window().ListModel();
        return model.data(model.index(row, TListEntriesModel::colPreview), role);
    }

    QColor PreviewColor(int row) {
        return PreviewData(row, Qt::ForegroundRole).value<QBrush>().color();
    }

    bool AllRead() {
        return !Control<QTimer>(Window(), "TmrValues")->isActive() &&
               Window().ListModel().Entries()[0].PreviewState != psWaiting;
    }

    void Process() { ::Process(Window()); }

private slots:
    void init() {
        F = std::make_unique<TWindowOnFolder>(QStringList{"c.txt"});
        FAsked.clear();
        MakePhotos();
    }

    void cleanup() { F.reset(); }

    // A template that does not parse reddens the box with the reason as tooltip and leaves
    // the Previews as they were; mending it, or leaving the mode, gives the box its look back.
    void aTemplateThatDoesNotParseMarksTheBox() {
        Prefix("x", {0, 1});
        auto* box = Control<QLineEdit>(Window(), "edNameValueStr");
        const QColor base = box->palette().color(QPalette::Base);
        Pattern("{date} {nope}", {0, 1});
        QVERIFY(box->palette().color(QPalette::Base) != base);
        QVERIFY2(box->toolTip().contains("unknown field"), qPrintable(box->toolTip()));
        QCOMPARE(Column(Window(), &TListEntry::Preview),
                 QStringList({"xa.jpg", "xb.jpg", "c.txt"}));
        QVERIFY(!Control<QTimer>(Window(), "TmrValues")->isActive());

        box->setText("{date}");
        QCOMPARE(box->palette().color(QPalette::Base), base);
        QVERIFY2(box->toolTip().contains("{artist} – a song's artist tag"),
                 qPrintable(box->toolTip()));

        box->setText("{");
        QVERIFY(box->palette().color(QPalette::Base) != base);
        Control<QComboBox>(Window(), "cbbNameMode")->setCurrentIndex(1);
        QCOMPARE(box->palette().color(QPalette::Base), base);
        QCOMPARE(box->toolTip(), box->placeholderText());
    }

    // Under "Pattern" a button beside the box, reached by Tab, lists every field; the one
    // chosen goes in at the cursor, over a selected text, and the box gets the focus back.
    void theFieldMenuInsertsAtTheCursor() {
        auto* button = Control<QToolButton>(Window(), "btnNameFields");
        QVERIFY(button->isHidden());
        Pattern("{date} ", {0});
        AwaitSettled(Window());
        QVERIFY(!button->isHidden());
        QVERIFY(button->focusPolicy() & Qt::TabFocus);
        QVERIFY(!button->accessibleName().isEmpty());
        const QList<QAction*> fields = button->menu()->actions();
        QCOMPARE(fields.size(), static_cast<qsizetype>(PatternFields().size()));
        const auto field = [&fields](const QString& name) {
            const auto found = std::find_if(fields.begin(), fields.end(), [&name](QAction* a) {
                return a->text().startsWith(name + " ");
            });
            return found != fields.end() ? *found : nullptr;
        };
        QVERIFY(field("{artist}") != nullptr && field("{taken}") != nullptr);

        auto* box = Control<QLineEdit>(Window(), "edNameValueStr");
        box->setCursorPosition(7);
        field("{artist}")->trigger();
        QCOMPARE(box->text(), "{date} {artist}");
        box->setCursorPosition(6);
        field("{track}")->trigger();
        QCOMPARE(box->text(), "{date}{track} {artist}");
        QCOMPARE(box->cursorPosition(), 13);
        box->setSelection(0, 6);
        field("{taken}")->trigger();
        QCOMPARE(box->text(), "{taken}{track} {artist}");

        Control<QComboBox>(Window(), "cbbNameMode")->setCurrentIndex(1);
        AwaitSettled(Window());
        QVERIFY(button->isHidden());
    }

    // The selected rows first show their Names dimmed while the files are read, and fill in
    // from the window's timer, with the progress bar up meanwhile; the event loop keeps
    // running all along.
    void rowsWaitDimmedAndFillInWhileTheWindowRuns() {
        Pattern("{taken:%Y%m%d}", {0, 1});
        const QColor dimmed = QGuiApplication::palette().color(QPalette::PlaceholderText);
        for (const int row : {0, 1}) {
            QCOMPARE(Window().ListModel().Entries()[row].PreviewState, psWaiting);
            QCOMPARE(PreviewData(row, Qt::DisplayRole).toString(),
                     Column(Window(), &TListEntry::Name)[row]);
            QCOMPARE(PreviewColor(row), dimmed);
        }
        QVERIFY(Control<QProgressBar>(Window(), "ProgressBar1")->isVisible());

        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
        ticker.start(10);
        QTRY_VERIFY(AllRead());
        QVERIFY(ticks > 0);
        QCOMPARE(Column(Window(), &TListEntry::Preview),
                 QStringList({"20240701.jpg", "20231231.jpg", "c.txt"}));
        QVERIFY(Control<QProgressBar>(Window(), "ProgressBar1")->isHidden());
        QCOMPARE(PreviewData(0, Qt::ForegroundRole), QVariant());
    }

    // A file that lacks a field gets no new name, in the error colour with the reason; a
    // Preview that has its dates tells where each came from.
    void previewTooltipsTellWhyAndWhence() {
        Pattern("{taken}", {0, 1, 2});
        QTRY_VERIFY(AllRead());
        QCOMPARE(Window().ListModel().Entries()[2].PreviewState, psNoNewName);
        QCOMPARE(PreviewData(2, Qt::DisplayRole).toString(), "c.txt");
        QCOMPARE(PreviewColor(2), QColor(0xC6, 0x28, 0x28));
        QCOMPARE(PreviewData(2, Qt::ToolTipRole).toString(), "no date taken in this file");
        QCOMPARE(PreviewData(0, Qt::ToolTipRole).toString(), "date taken (EXIF)");

        Control<QLineEdit>(Window(), "edNameValueStr")->setText("{date}");
        AwaitSettled(Window());
        QTRY_VERIFY(AllRead());
        QCOMPARE(PreviewData(2, Qt::ToolTipRole).toString(), "modified time");
        QCOMPARE(PreviewData(1, Qt::ToolTipRole).toString(), "date taken (EXIF)");
    }

    // Process right after the pass waits for the values and renames to the pattern's names.
    void processWaitsForTheValues() {
        Pattern("{taken:%Y-%m-%d}", {0, 1});
        QCOMPARE(Window().ListModel().Entries()[0].PreviewState, psWaiting);
        const auto answer = Answer(QMessageBox::Yes);
        Process();
        QCOMPARE(FAsked.size(), 1u);
        QCOMPARE(NamesOnDisk(F->Folder),
                 QStringList({"2023-12-31.jpg", "2024-07-01.jpg", "c.txt"}));
        QVERIFY(Window().close());
    }

    // Cancel (Esc) during the wait stops the reading and renames nothing, asking nothing;
    // the next Process reads again and renames.
    void aCancelledWaitRenamesNothing() {
        QVERIFY(QTest::qWaitForWindowActive(&Window()));
        Pattern("{taken:%Y-%m-%d}", {0, 1});
        const auto answer = Answer(QMessageBox::Yes);
        ::Process(Window(), [this] {
            QCOMPARE(Control<QAction>(Window(), "ActProcess")->text(), "Cancel");
            QTest::keyClick(&Window(), Qt::Key_Escape);
        });
        QVERIFY(FAsked.empty());
        QCOMPARE(NamesOnDisk(F->Folder), QStringList({"a.jpg", "b.jpg", "c.txt"}));
        QCOMPARE(Window().ListModel().Entries()[0].PreviewState, psWaiting);
        QVERIFY(Control<QProgressBar>(Window(), "ProgressBar1")->isHidden());
        AwaitIdle();
        QVERIFY(Control<QAction>(Window(), "ActProcess")->isEnabled());

        Process();
        QCOMPARE(NamesOnDisk(F->Folder),
                 QStringList({"2023-12-31.jpg", "2024-07-01.jpg", "c.txt"}));
    }

    // A refill during the wait ends it without a run.
    void aRefillDuringTheWaitEndsIt() {
        Pattern("{taken:%Y-%m-%d}", {0, 1});
        const auto answer = Answer(QMessageBox::Yes);
        ::Process(Window(), [this] { FireTimer(Window(), "TmrFiles"); });
        QVERIFY(FAsked.empty());
        QCOMPARE(NamesOnDisk(F->Folder), QStringList({"a.jpg", "b.jpg", "c.txt"}));
    }
};

QUORVEL_APP_TEST_MAIN(TestFormPattern)
#include "test_formpattern.moc"
