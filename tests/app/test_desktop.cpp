/*
 * Checks that the handler gets the path byte for byte as one argument and runs in the given
 * folder, by comparing what a shell script records with what Open was passed.
 */
#include "app/desktop.h"
#include "apptest.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Opening an entry with the desktop's default handler, with a stand-in handler first on
// the PATH that writes down where it was started and what it was given.
class TestDesktop : public QObject {
    Q_OBJECT

private slots:
    void openStartsTheHandlerInTheFolderWithThePathAsItIs() {
        const QTemporaryDir root;
        QDir(root.path()).mkpath("bin");
        QDir(root.path()).mkpath("work");
        const QString handler = root.filePath("bin/xdg-open");
        QFile script(handler);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The test polls for the file named by OPENED, so the script writes elsewhere and renames:
        // the file appears only with both lines in it.
        script.write("#!/bin/sh\nprintf '%s\\n%s\\n' \"$PWD\" \"$1\" > \"$1.tmp\" && "
                     "mv \"$1.tmp\" \"$OPENED\"\n");
        // Linux refuses to execute a file still open for writing.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(root.filePath("bin")) + ":" + oldPath);
        const QString opened = root.filePath("opened");
        qputenv("OPENED", QFile::encodeName(opened));

        const std::string folder = QFile::encodeName(root.filePath("work")).toStdString();
        // A shell parsing this path would run touch and create work/made; the byte 0xFF is never
        // valid UTF-8.
        const std::string path = folder + "/it's \"$(touch made)\" \xff.txt";
        TDesktop().Open(path, folder);
        QTRY_VERIFY(QFile::exists(opened));
        QFile written(opened);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll().toStdString(), folder + "\n" + path + "\n");
        QVERIFY(!QFile::exists(root.filePath("work/made")));
        qputenv("PATH", oldPath);
    }
};

QUORVEL_APP_TEST_MAIN(TestDesktop)
#include "test_desktop.moc"
