#include "app/formquorvel.h"

// The rename run behind Process, and closing the window, which a run holds back.

void TFormQuorvel::ActProcessExecute() {}

bool TFormQuorvel::FormCloseQuery() {
    return true;
}

void TFormQuorvel::FormClose() {}
