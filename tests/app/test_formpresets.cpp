#include "app/presetsbutton.h"
#include "app/textprompts.h"
#include "windowfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

// The Presets button as the user drives it: saving the masks and rules under a name,
// putting them back into the controls, replacing and deleting, with the preset folder in a
// temporary configuration folder.
class TestFormPresets : public QObject, private TRunFixture {
    Q_OBJECT

private:
    QString PresetFile(const QString& name) const {
        return F->Folders.Root() + "/config/quorvel/presets/" + name + ".ini";
    }

    QMenu* Menu() { return Control<QMenu>(Window(), "PopupMenuPresets"); }

    // Saves the rules shown under the name typed into the prompt, answering every question
    // with the button.
    void Save(const QString& name, QMessageBox::StandardButton button = QMessageBox::Yes) {
        const TTextPromptAnswerer typed([name](const TTextPromptRequest&) { return name; });
        const auto answer = Answer(button);
        Control<QAction>(Window(), "ActSavePreset")->trigger();
    }

    // The items of the menu, or of its submenu, as the menu lists them when it opens.
    QStringList Items(QMenu* menu) {
        Menu()->popup(Control<QPushButton>(Window(), "BtnPresets")->mapToGlobal(QPoint()));
        QStringList texts;
        for (const QAction* item : menu->actions()) {
            texts << (item->isSeparator() ? QStringLiteral("-")
                      : item->isEnabled() ? item->text()
                                          : "(" + item->text() + ")");
        }
        Menu()->hide();
        return texts;
    }

    void Choose(QMenu* menu, const QString& text) {
        Items(menu);
        for (QAction* item : menu->actions()) {
            if (item->text() == text) {
                item->trigger();
                return;
            }
        }
        QFAIL(qPrintable("no item " + text));
    }

    void ShowRules(const QString& mask, int nameMode, const QString& value, bool dateToNow) {
        Control<QLineEdit>(Window(), "edFileMasks")->setText(mask);
        Control<QComboBox>(Window(), "cbbNameMode")->setCurrentIndex(nameMode);
        Control<QLineEdit>(Window(), "edNameValueStr")->setText(value);
        Control<QCheckBox>(Window(), "cbSetDateToNow")->setChecked(dateToNow);
    }

    void CompareRules(const QString& mask, int nameMode, const QString& value, bool dateToNow) {
        QCOMPARE(Control<QLineEdit>(Window(), "edFileMasks")->text(), mask);
        QCOMPARE(Control<QComboBox>(Window(), "cbbNameMode")->currentIndex(), nameMode);
        QCOMPARE(Control<QLineEdit>(Window(), "edNameValueStr")->text(), value);
        QCOMPARE(Control<QCheckBox>(Window(), "cbSetDateToNow")->isChecked(), dateToNow);
    }

private slots:
    void init() {
        F = std::make_unique<TWindowOnFolder>(QStringList{"a.txt", "b.jpg", "c.txt"});
        FAsked.clear();
    }

    void cleanup() { F.reset(); }

    // Left of the progress bar, which holds the place left of Process during a run, as high
    // as the buttons and anchored like them; its caption's accelerator is its own.
    void theButtonSitsOnTheBottomRow() {
        const QRect presets = Control<QPushButton>(Window(), "BtnPresets")->geometry();
        const QRect process = Control<QPushButton>(Window(), "BtnProcess")->geometry();
        QCOMPARE(presets.top(), process.top());
        QCOMPARE(presets.height(), process.height());
        QVERIFY(presets.right() < Control<QWidget>(Window(), "ProgressBar1")->geometry().left());
        const QLabel* copyright = Control<QLabel>(Window(), "LblCopyright");
        QVERIFY(presets.left() >
                copyright->x() + copyright->fontMetrics().horizontalAdvance(copyright->text()));
        Window().resize(Window().width() + 100, Window().height() + 50);
        QTRY_COMPARE(Control<QPushButton>(Window(), "BtnPresets")->geometry(),
                     presets.translated(100, 50));
        QCOMPARE(Control<QPushButton>(Window(), "BtnPresets")->text(), "Prese&ts");
        QCOMPARE(Menu()->accessibleName(), "Presets");
    }

    // Saved, listed, put back into the controls (a changed mask refills the list), replaced
    // only when the user agrees, and deleted after asking.
    void saveApplyReplaceDelete() {
        QCOMPARE(Items(Menu()), QStringList({"(No presets saved)", "-", "&Save Rules as Preset...",
                                             "(&Delete Preset)"}));
        QVERIFY(!Control<QMenu>(Window(), "PopupMenuDeletePreset")->menuAction()->isEnabled());
        ShowRules("*.txt", 1, "x", true);
        Save("Camera & card");
        QVERIFY(FAsked.empty());
        QVERIFY(QFile::exists(PresetFile("Camera & card")));
        Save("album");
        QCOMPARE(Items(Menu()), QStringList({"album", "Camera && card", "-",
                                             "&Save Rules as Preset...", "&Delete Preset"}));

        ShowRules("*.jpg", 0, "", false);
        AwaitSettled(Window());
        QCOMPARE(Column(Window(), &TListEntry::Name), QStringList({"b.jpg"}));
        SelectRows(Window(), {0});
        Choose(Menu(), "Camera && card");
        CompareRules("*.txt", 1, "x", true);
        QVERIFY(Control<QTimer>(Window(), "TmrFiles")->isActive());
        AwaitSettled(Window());
        QCOMPARE(Column(Window(), &TListEntry::Name), QStringList({"a.txt", "c.txt"}));

        ShowRules("*", 2, "y", false);
        Save("album", QMessageBox::No);
        QCOMPARE(FAsked.size(), 1u);
        QCOMPARE(FAsked[0].Icon, QMessageBox::Question);
        QCOMPARE(FAsked[0].Text, "Replace the preset 'album' with the rules shown now?");
        Choose(Menu(), "album");
        CompareRules("*.txt", 1, "x", true);
        ShowRules("*", 2, "y", false);
        Save("album", QMessageBox::Yes);
        ShowRules("", 0, "", true);
        Choose(Menu(), "album");
        CompareRules("*", 2, "y", false);

        FAsked.clear();
        {
            const auto no = Answer(QMessageBox::No);
            Choose(Control<QMenu>(Window(), "PopupMenuDeletePreset"), "Camera && card");
        }
        QCOMPARE(FAsked.back().Text, "Delete the preset 'Camera & card'?");
        QVERIFY(QFile::exists(PresetFile("Camera & card")));
        const auto yes = Answer(QMessageBox::Yes);
        Choose(Control<QMenu>(Window(), "PopupMenuDeletePreset"), "Camera && card");
        QVERIFY(!QFile::exists(PresetFile("Camera & card")));
        QCOMPARE(Items(Control<QMenu>(Window(), "PopupMenuDeletePreset")), QStringList({"album"}));
    }

    // A name that cannot name a preset is refused with the reason, and nothing is written;
    // a cancelled prompt does nothing.
    void refusedNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("empty") << ""
                               << "A preset name must be 1 to 100 characters long.";
        QTest::newRow("too long") << QString(101, 'n')
                                  << "A preset name must be 1 to 100 characters long.";
        QTest::newRow("slash") << "a/b"
                               << "A preset name cannot hold \"/\".";
        QTest::newRow("dot dot") << ".."
                                 << "A preset name cannot be \".\" or \"..\".";
    }
    void refusedNames() {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        Save(name);
        QCOMPARE(FAsked.size(), 1u);
        QCOMPARE(FAsked[0].Icon, QMessageBox::Warning);
        QCOMPARE(FAsked[0].Text, reason);
        QVERIFY(!QDir(F->Folders.Root() + "/config/quorvel/presets").exists());

        const TTextPromptAnswerer cancelled(
            [](const TTextPromptRequest&) { return std::optional<QString>(); });
        Control<QAction>(Window(), "ActSavePreset")->trigger();
        QCOMPARE(FAsked.size(), 1u);
    }

    // A file where the preset folder should be: the error is shown and nothing changes.
    void aFolderThatCannotBeWritten() {
        QDir().mkpath(F->Folders.Root() + "/config/quorvel");
        MakeEntries(F->Folders.Root() + "/config/quorvel", {"presets"});
        Save("mine");
        QCOMPARE(FAsked.size(), 1u);
        QCOMPARE(FAsked[0].Icon, QMessageBox::Critical);
        QVERIFY2(FAsked[0].Text.startsWith("Could not make the preset folder"),
                 qPrintable(FAsked[0].Text));
        QVERIFY(QFileInfo(F->Folders.Root() + "/config/quorvel/presets").isFile());
    }

    // Alt+T opens the menu; S saves, and an arrow key and Enter choose the first preset.
    void theMenuByKeyboard() {
        QVERIFY(QTest::qWaitForWindowActive(&Window()));
        Control<QWidget>(Window(), "lvFiles")->setFocus();
        // The keys go to the menu once the button's accelerator has opened it.
        const auto pressInMenu = [this](QList<Qt::Key> keys) {
            bool pressed = false;
            QTimer poll;
            connect(&poll, &QTimer::timeout, this, [&] {
                if (QWidget* menu = QApplication::activePopupWidget(); menu && !pressed) {
                    pressed = true;
                    for (const Qt::Key key : keys) {
                        QTest::keyClick(menu, key);
                    }
                }
            });
            poll.start(10);
            // The offscreen platform gives the window its focus back late, or not at all,
            // when a popup closes on a busy machine.
            Window().activateWindow();
            QTRY_VERIFY(Window().isActiveWindow());
            const QSignalSpy released(Control<QPushButton>(Window(), "BtnPresets"),
                                      &QAbstractButton::released);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::AltModifier);
            QTRY_VERIFY(pressed);
            // The accelerator's click ends some time after the press, and until then the
            // button takes no other; the menu gives the keys back to the window once it is
            // gone.
            QTRY_VERIFY(released.count() > 0);
            QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        };
        ShowRules("*.txt", 1, "x", false);
        {
            const TTextPromptAnswerer typed(
                [](const TTextPromptRequest&) { return QStringLiteral("mine"); });
            pressInMenu({Qt::Key_S});
        }
        QVERIFY(QFile::exists(PresetFile("mine")));
        ShowRules("", 0, "", false);
        pressInMenu({Qt::Key_Down, Qt::Key_Return});
        CompareRules("*.txt", 1, "x", false);
    }

    // While a run goes on the button is disabled with the rule boxes.
    void lockedDuringARun() {
        Prefix("x", {0});
        bool locked = false;
        const auto answer = Answer(QMessageBox::Yes, [&] {
            AwaitIdle();
            locked = !Control<QPushButton>(Window(), "BtnPresets")->isEnabled();
        });
        Process(Window());
        QVERIFY(locked);
        AwaitSettled(Window());
        QVERIFY(Control<QPushButton>(Window(), "BtnPresets")->isEnabled());
    }
};

QUORVEL_APP_TEST_MAIN(TestFormPresets)
#include "test_formpresets.moc"
