#include "app/quorvelapplication.h"
#include "windowfixture.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>

// The window in the user's language: started with LANG=de_DE.UTF-8 (and LC_ALL, LANGUAGE)
// it loads the German translation and Qt's own; French is put in its place afterwards.
class TestTranslations : public QObject, private TRunFixture {
    Q_OBJECT

private slots:
    void cleanup() {
        F.reset();
        FAsked.clear();
    }

    // Captions of the window and of the libraries' lists, and messages composed of a
    // translated template, names and a translated reason.
    void showsTheWindowInTheLanguage_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("process");
        QTest::addColumn<QString>("prefixMode");
        QTest::addColumn<QString>("previewHeader");
        QTest::addColumn<QString>("conflicts");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("yes");
        // An empty locale keeps the translations loaded at start for the system's locale.
        QTest::newRow("German, the system's")
            << QString() << "Ausführen"
            << "Präfix"
            << "Vorschau"
            << "1 ausgewählter Eintrag steht im Konflikt, daher wurde nichts umbenannt:\n"
               "'b.txt' zu 'xb.txt': von einer vorhandenen Datei belegt"
            << "Sollen die ausgewählten Dateien wirklich umbenannt werden?\n"
               "2 Einträge werden umbenannt."
            << "&Ja";
        QTest::newRow("French")
            << "fr_FR"
            << "Exécuter"
            << "Préfixe"
            << "Aperçu"
            << "1 entrée sélectionnée est en conflit, rien n’a donc été renommé\u00a0:\n"
               "'b.txt' en 'xb.txt'\u00a0: pris par un fichier existant"
            << "Voulez-vous vraiment renommer les fichiers sélectionnés\u00a0?\n"
               "2 entrées seront renommées."
            << "&Oui";
    }
    void showsTheWindowInTheLanguage() {
        QFETCH(QString, locale);
        if (!locale.isEmpty()) {
            static_cast<TQuorvelApplication*>(qApp)->UseTranslations(QLocale(locale));
        }
        F = std::make_unique<TWindowOnFolder>(QStringList{"a.txt", "b.txt", "xb.txt"});
        Control<QLineEdit>(Window(), "edFileMasks")->setText("?.txt");
        AwaitSettled(Window());

        QTEST(Control<QPushButton>(Window(), "BtnProcess")->text(), "process");
        QTEST(Control<QComboBox>(Window(), "cbbNameMode")->itemText(1), "prefixMode");
        QTEST(Window().ListModel().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
              "previewHeader");
        QTEST(QCoreApplication::translate("QPlatformTheme", "&Yes"), "yes");

        const auto answer = Answer(QMessageBox::No);
        Prefix("x", {0, 1});
        Process(Window());
        Prefix("y", {0, 1});
        Process(Window());
        QCOMPARE(FAsked.size(), 2u);
        QTEST(FAsked[0].Text, "conflicts");
        QTEST(FAsked[1].Text, "question");
    }
};

QUORVEL_APP_TEST_MAIN_WITH(TestTranslations, TQuorvelApplication)
#include "test_translations.moc"
