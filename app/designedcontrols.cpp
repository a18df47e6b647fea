#include "app/designedcontrols.h"

#include <QLabel>
#include <QLineEdit>

QLabel* NewLabel(const QString& caption, QWidget* buddy, QWidget* parent, int left, int top) {
    auto* label = new QLabel(caption, parent);
    label->setBuddy(buddy);
    label->move(left, top);
    label->adjustSize();
    return label;
}

QLineEdit* NewEdit(int maxLength, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(maxLength);
    return edit;
}
