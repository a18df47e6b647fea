#pragma once

#include <QEventLoop>
#include <QMetaObject>
#include <QObject>
#include <QTimer>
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

// Fires the window's timer now, as its time running out would: for the tests of what the
// window does when one fires in the middle of other work, and for the benchmarks that time
// the work a timer starts from its start.
inline void FireTimer(const QWidget& window, const char* timer) {
    QMetaObject::invokeMethod(Control<QTimer>(window, timer), "timeout", Qt::DirectConnection);
}

// Lets the window reach an idle moment, in which it brings its title, status line and
// commands up to date, as it does whenever its event loop is about to wait.
inline void AwaitIdle() {
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}
