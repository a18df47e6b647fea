#pragma once

#include <QAction>
#include <QWidget>

// Enables or disables a control, leaving it untouched when it already is, so that an idle
// window repaints nothing. A control disabled with its parent counts by its own state.
inline void AssignEnabled(QWidget* control, bool enabled) {
    if (control->testAttribute(Qt::WA_ForceDisabled) == enabled) {
        control->setEnabled(enabled);
    }
}

inline void AssignEnabled(QAction* action, bool enabled) {
    if (action->isEnabled() != enabled) {
        action->setEnabled(enabled);
    }
}
