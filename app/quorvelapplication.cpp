#include "app/quorvelapplication.h"

#include "app/errorhandler.h"

#include <QLibraryInfo>

TQuorvelApplication::TQuorvelApplication(int& argc, char** argv) : QApplication(argc, argv) {
    UseTranslations(QLocale::system());
}

bool TQuorvelApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    Guarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

// A translation that is missing (English, or a language without one) leaves its translator
// empty and uninstalled, so that the source texts show.
void TQuorvelApplication::UseTranslations(const QLocale& locale) {
    for (QTranslator* translator : {&FQtTranslator, &FTranslator}) {
        removeTranslator(translator);
    }
    if (FQtTranslator.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installTranslator(&FQtTranslator);
    }
    if (FTranslator.load(locale, QStringLiteral("quorvel"), QStringLiteral("_"),
                         QStringLiteral(":/i18n"))) {
        installTranslator(&FTranslator);
    }
}
