#pragma once

#include <QString>

class QLabel;
class QWidget;

// Puts a control at its designed place and size in its parent, at 96 dots per inch.
template <typename TControl>
TControl* Placed(TControl* control, int left, int top, int width, int height) {
    control->setGeometry(left, top, width, height);
    return control;
}

// A label at its designed place, sized to its caption, whose accelerator focuses the buddy.
QLabel* NewLabel(const QString& caption, QWidget* buddy, QWidget* parent, int left, int top);
