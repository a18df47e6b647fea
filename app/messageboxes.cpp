/*
 * Routes message boxes through one function, which asks a process-wide answerer if one is set and
 * otherwise opens a real modal box.
 */
#include "app/messageboxes.h"

#include <QWidget>

namespace {

TMessageBoxes::TAnswerer& Answerer() {
    static TMessageBoxes::TAnswerer answerer;
    return answerer;
}

} // namespace

QMessageBox::StandardButton TMessageBoxes::Show(QWidget* parent,
                                                const TMessageBoxRequest& request) {
    if (Answerer()) {
        return Answerer()(request);
    }
    QMessageBox box(request.Icon, request.Caption, request.Text, request.Buttons, parent);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void TMessageBoxes::SetAnswerer(TAnswerer answerer) {
    // An empty function tests false in Show, which brings the real boxes back.
    Answerer() = std::move(answerer);
}

void TMessageBoxes::Tell(QWidget* window, QMessageBox::Icon icon, const QString& text) {
    // The window must not be null, as its title is read here.
    Show(
        window,
        {.Icon = icon, .Caption = window->windowTitle(), .Text = text, .Buttons = QMessageBox::Ok});
}
