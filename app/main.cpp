#include "app/formquorvel.h"
#include "app/quorvelapplication.h"

#include <QIcon>

int main(int argc, char* argv[]) {
    TQuorvelApplication application(argc, argv);
    // The desktop entry and icon when Quorvel is installed, else the icon built in.
    QGuiApplication::setDesktopFileName(QStringLiteral("quorvel"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("quorvel"),
                                                 QIcon(QStringLiteral(":/icons/quorvel-48.png"))));
    TFormQuorvel formQuorvel;
    formQuorvel.show();
    return QApplication::exec();
}
