#pragma once

#include <QPushButton>

class QAction;

// A push button bound to an action: it shows the action's caption and enabled state, and
// a click triggers the action.
class TActionButton : public QPushButton {
    Q_OBJECT

public:
    TActionButton(QAction* action, QWidget* parent);

private:
    void ShowAction();

    QAction* FAction;
};
