#include "app/formquorvel.h"
#include "app/quorvelapplication.h"

int main(int argc, char* argv[]) {
    TQuorvelApplication application(argc, argv);
    TFormQuorvel formQuorvel;
    formQuorvel.show();
    return QApplication::exec();
}
