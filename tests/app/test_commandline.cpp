#include "app/commandline.h"
#include "apptest.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using TStrings = std::vector<std::string>;

// The window's command line read into options and paths, and paths resolved against a
// real folder of a, b, "sp ace.txt", sub/ and other/c.
class TestCommandLine : public QObject {
    Q_OBJECT

private:
    QTemporaryDir FRoot;
    std::string Root() const { return QFile::encodeName(FRoot.path()).toStdString(); }
    std::string Url(const char* relative) const { return "file://" + Root() + "/" + relative; }
    TGivenPaths Resolve(const TStrings& paths) const { return ResolveGivenPaths(paths, Root()); }

private slots:
    void initTestCase() {
        MakeEntries(FRoot.path(), {"a", "b", "sp ace.txt", "sub/", "other/", "other/c"});
    }

    void optionsAndPathsAreToldApart() {
        const TCommandLine read = ParseCommandLine({"--version", "x", "--bogus", "-", "--help"});
        QVERIFY(read.Help);
        QVERIFY(read.Version);
        QCOMPARE(read.UnknownOption, "--bogus");
        QCOMPARE(read.Paths, (TStrings{"x", "-"}));
        const TCommandLine plain = ParseCommandLine({});
        QVERIFY(!plain.Help && !plain.Version && plain.UnknownOption.empty());
    }

    // A folder alone is opened on, however given; its entries are left to the masks.
    void aFolderAloneIsOpenedOn_data() {
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("relative") << QByteArray("sub");
        QTest::newRow("trailing slash") << QByteArray("./sub/");
        QTest::newRow("URL") << QByteArray("file://") + QFile::encodeName(FRoot.path()) + "/sub";
    }
    void aFolderAloneIsOpenedOn() {
        QFETCH(QByteArray, path);
        const TGivenPaths given = Resolve({path.toStdString()});
        QCOMPARE(given.Folder, Root() + "/sub");
        QVERIFY(given.Names.empty());
        QVERIFY(given.Unreadable.empty());
    }

    // Files and sub-folders, as paths or percent-encoded URLs, name entries of their folder
    // in the order given, each once.
    void filesNameEntriesOfTheirFolder() {
        const TGivenPaths given =
            Resolve({"b", Url("sp%20ace.txt"), "sub", "./b", "file://localhost" + Root() + "/a"});
        QCOMPARE(given.Folder, Root());
        QCOMPARE(given.Names, (TStrings{"b", "sp ace.txt", "sub", "a"}));
        QCOMPARE(given.LeftOut, 0u);
        const TGivenPaths one = Resolve({Root() + "/other/c"});
        QCOMPARE(one.Folder, Root() + "/other");
        QCOMPARE(one.Names, TStrings{"c"});
    }

    // Entries of two folders open on the one holding most of them, the first given's on a
    // tie; the others are counted.
    void filesOfTwoFoldersOpenOnTheBusiestOne() {
        const TGivenPaths most = Resolve({"other/c", "a", "b"});
        QCOMPARE(most.Folder, Root());
        QCOMPARE(most.Names, (TStrings{"a", "b"}));
        QCOMPARE(most.LeftOut, 1u);
        const TGivenPaths tie = Resolve({"other/c", "a"});
        QCOMPARE(tie.Folder, Root() + "/other");
        QCOMPARE(tie.LeftOut, 1u);
    }

    // Paths are bytes: a folder or a file whose name is not UTF-8 opens as any other, given
    // as a path, percent-encoded in a URL, or below a working folder of such a name.
    void namesThatAreNotUtf8OpenAsTheyAre() {
        const std::string folder = Root() + "/caf\xE9";
        QVERIFY(QDir().mkpath(QFile::decodeName(QByteArray::fromStdString(Root())) + "/x"));
        QVERIFY(mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST);
        const int file = open((folder + "/n\xFF").c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
        QVERIFY(file >= 0);
        close(file);
        for (const std::string& path : {folder, Url("caf%E9/"), std::string("./x/../caf\xE9")}) {
            const TGivenPaths given = Resolve({path});
            QVERIFY2(given.Unreadable.empty(), path.c_str());
            QCOMPARE(given.Folder, folder);
        }
        for (const std::string& path : {folder + "/n\xFF", Url("caf%E9/n%FF")}) {
            const TGivenPaths given = Resolve({path});
            QCOMPARE(given.Folder, folder);
            QCOMPARE(given.Names, TStrings{"n\xFF"});
        }
        QCOMPARE(ResolveGivenPaths({"n\xFF"}, folder).Names, TStrings{"n\xFF"});
        // QTemporaryDir cannot remove names that are not UTF-8.
        QCOMPARE(unlink((folder + "/n\xFF").c_str()), 0);
        QCOMPARE(rmdir(folder.c_str()), 0);
    }

    // Any path that is missing or not local opens nothing, and each is named as given.
    void missingOrRemotePathsOpenNothing() {
        const TGivenPaths given = Resolve({"a", "missing", "https://example.org/a", Url("nope")});
        QVERIFY(given.Folder.empty());
        QVERIFY(given.Names.empty());
        QCOMPARE(given.Unreadable, (TStrings{"missing", "https://example.org/a", Url("nope")}));
        QVERIFY(Resolve({}).Folder.empty());
    }
};

QUORVEL_APP_TEST_MAIN(TestCommandLine)
#include "test_commandline.moc"
