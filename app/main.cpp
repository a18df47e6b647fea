#include "app/formquorvel.h"
#include "app/quorvelapplication.h"

int main(int argc, char* argv[]) {
    TQuorvelApplication application(argc, argv);
    // The desktop entry that names the program and its icon, once installed.
    QGuiApplication::setDesktopFileName(QStringLiteral("quorvel"));
    TFormQuorvel formQuorvel;
    formQuorvel.show();
    return QApplication::exec();
}
