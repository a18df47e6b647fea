#include "app/formquorvel.h"

TFormQuorvel::TFormQuorvel(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Quorvel"));
    resize(640, 480);
}
