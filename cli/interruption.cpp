/*
 * Constructing the object points both signals at a handler that only sets a flag, and destroying
 * it puts the saved actions back.
 */
#include "cli/interruption.h"

namespace {

volatile std::sig_atomic_t requested = 0;

void NoteSignal(int) {
    requested = 1;
}

} // namespace

TInterruption::TInterruption() {
    requested = 0;
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    // A slow read or write under way resumes after the signal instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &FOldInterrupt);
    sigaction(SIGTERM, &action, &FOldTerminate);
}

TInterruption::~TInterruption() {
    sigaction(SIGINT, &FOldInterrupt, nullptr);
    sigaction(SIGTERM, &FOldTerminate, nullptr);
}

bool TInterruption::Requested() const {
    return requested != 0;
}
