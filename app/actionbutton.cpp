/*
 * Mirrors the action's text and enabled state onto the button, at construction and on each changed
 * signal, while a click travels the other way and triggers the action.
 */
#include "app/actionbutton.h"

#include <QAction>

TActionButton::TActionButton(QAction* action, QWidget* parent)
    : QPushButton(parent), FAction(action) {
    ShowAction();
    connect(action, &QAction::changed, this, &TActionButton::ShowAction);
    connect(this, &QPushButton::clicked, action, &QAction::trigger);
}

void TActionButton::ShowAction() {
    if (text() != FAction->text()) {
        setText(FAction->text());
    }
    if (isEnabled() != FAction->isEnabled()) {
        setEnabled(FAction->isEnabled());
    }
}
