#include "app/designedcontrols.h"

#include <QLabel>

QLabel* NewLabel(const QString& caption, QWidget* buddy, QWidget* parent, int left, int top) {
    auto* label = new QLabel(caption, parent);
    label->setBuddy(buddy);
    label->move(left, top);
    label->adjustSize();
    return label;
}
