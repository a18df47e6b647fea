#include "app/dropdownnotifier.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>

TDropDownNotifier::TDropDownNotifier(QComboBox* comboBox) : QObject(comboBox) {
    // The list's popup window holds the view; asking for the view creates it.
    comboBox->view()->window()->installEventFilter(this);
}

bool TDropDownNotifier::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        emit DropDown();
    } else if (event->type() == QEvent::Hide) {
        emit CloseUp();
    }
    return QObject::eventFilter(watched, event);
}
