#pragma once

#include "app/formquorvel.h"
#include "tests/app/windowcontrol.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The window's tests run without a display, with HOME and the XDG folders in a fresh
// temporary folder that holds an empty Documents folder, so that no test reads or writes
// the user's own files. The application object is a QApplication unless given. A change
// refills or previews at the window's next turn of its event loop rather than after the
// designed wait, which the tests of that wait put back (TDesignedChangeDelay).
#define QUORVEL_APP_TEST_MAIN(TestClass) QUORVEL_APP_TEST_MAIN_WITH(TestClass, QApplication)
#define QUORVEL_APP_TEST_MAIN_WITH(TestClass, ApplicationClass)                                    \
    int main(int argc, char** argv) {                                                              \
        QTemporaryDir home;                                                                        \
        const QByteArray path = QFile::encodeName(home.path());                                    \
        qputenv("HOME", path);                                                                     \
        qputenv("XDG_CONFIG_HOME", path + "/.config");                                             \
        qputenv("XDG_DATA_HOME", path + "/.local/share");                                          \
        qputenv("XDG_CACHE_HOME", path + "/.cache");                                               \
        qputenv("XDG_STATE_HOME", path + "/.local/state");                                         \
        qputenv("XDG_RUNTIME_DIR", path + "/runtime");                                             \
        QDir(home.path()).mkpath("Documents");                                                     \
        QDir(home.path()).mkpath("runtime");                                                       \
        QFile::setPermissions(home.path() + "/runtime",                                            \
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);             \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                   \
        ApplicationClass application(argc, argv);                                                  \
        TFormQuorvel::SetFirstListWait(std::chrono::minutes(1));                                   \
        TFormQuorvel::SetChangeDelay(std::chrono::milliseconds(0));                                \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }

// Creates empty files (and folders, for names ending in "/") in the folder.
inline void MakeEntries(const QString& folder, const QStringList& names) {
    for (const QString& name : names) {
        if (name.endsWith('/')) {
            QDir(folder).mkpath(name);
        } else {
            QFile file(folder + "/" + name);
            file.open(QIODevice::WriteOnly);
        }
    }
}
