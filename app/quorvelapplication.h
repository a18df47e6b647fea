#pragma once

#include <QApplication>
#include <QLocale>
#include <QTranslator>

// The application object. Every event goes through the error handler, so that an
// exception thrown by any handler is shown and the event loop goes on. It shows the window
// in the user's language: its own translation and Qt's (the standard buttons' captions),
// each where one ships for the system's locale, else the English texts.
class TQuorvelApplication : public QApplication {
    Q_OBJECT

public:
    TQuorvelApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Puts the translations for the locale in place of those loaded before; windows made
    // afterwards show them.
    void UseTranslations(const QLocale& locale);

private:
    QTranslator FQtTranslator;
    QTranslator FTranslator;
};
