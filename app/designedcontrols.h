#pragma once

#include <QString>

class QCheckBox;
class QLabel;
class QWidget;

// Controls made at the places and sizes the window was designed with, in pixels at 96 dots
// per inch within their parent.

template <typename TControl>
TControl* Placed(TControl* control, int left, int top, int width, int height) {
    control->setGeometry(left, top, width, height);
    return control;
}

// A label of the size of its caption whose accelerator focuses the buddy.
QLabel* NewLabel(const QString& caption, QWidget* buddy, QWidget* parent, int left, int top);

// A check box with the hand cursor whose caption is drawn narrower where the system font is
// too wide for the box's width, so that it is never cut.
QCheckBox* NewCheckBox(const QString& caption, QWidget* parent, int left, int top, int width);
