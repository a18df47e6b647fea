#include "app/formquorvel.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    TFormQuorvel formQuorvel;
    formQuorvel.show();
    return QApplication::exec();
}
