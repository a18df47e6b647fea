#include "app/errorhandler.h"

#include "app/messageboxes.h"

#include <QApplication>
#include <QWidget>

namespace {

// The window the program's work happens in: the active one, else the first shown.
QWidget* MainWindow() {
    if (QWidget* active = QApplication::activeWindow()) {
        return active;
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

} // namespace

void ShowErrorMessage(const QString& message) {
    QWidget* window = MainWindow();
    TMessageBoxes::Show(window, {.Icon = QMessageBox::Critical,
                                 .Caption = window != nullptr ? window->windowTitle() : QString(),
                                 .Text = message,
                                 .Buttons = QMessageBox::Ok});
}
