#pragma once

#include "app/translatedtexts.h"
#include "files/textmessage.h"

#include <QCoreApplication>
#include <QString>
#include <exception>

// The application's error handler: a failure that ends a handler is shown to the user in
// a critical box with an OK button and the main window's title as caption, and the event
// loop goes on. No exception leaves a handler run through Guarded.

void ShowErrorMessage(const QString& message);

// Runs the handler; an exception it throws is shown and goes no further.
template <typename THandler>
void Guarded(THandler&& handler) noexcept {
    try {
        handler();
    } catch (const TMessageError& error) {
        ShowErrorMessage(TranslatedMessage(error.Message()));
    } catch (const std::exception& error) {
        ShowErrorMessage(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowErrorMessage(QCoreApplication::translate("ErrorHandler", "Unknown error."));
    }
}
