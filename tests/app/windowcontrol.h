#pragma once

#include <QObject>
#include <QWidget>
#include <QtGlobal>

// The control, action, menu or timer of the window that carries the designed name, found
// by its object name, as the window keeps its own fields to itself. A name that no object
// of the type carries stops the program with a message naming both, so that a renamed or
// retyped control shows as such rather than as a crash further on.
template <typename T>
T* Control(const QWidget& window, const char* name) {
    T* control = window.findChild<T*>(QString::fromLatin1(name));
    if (control == nullptr) {
        qFatal("%s has no %s named %s", qPrintable(window.objectName()),
               T::staticMetaObject.className(), name);
    }
    return control;
}
