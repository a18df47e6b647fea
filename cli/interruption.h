#pragma once

#include <csignal>

// Ctrl+C (SIGINT) and kill (SIGTERM) noted instead of ending the process, for as long as
// the object lives, so that a rename run can stop cleanly between two entries and report
// what it did. The earlier handlers come back when the object ends. One object at a time.
class TInterruption {
public:
    TInterruption();
    TInterruption(const TInterruption&) = delete;
    TInterruption& operator=(const TInterruption&) = delete;
    ~TInterruption();

    // Whether one of the signals came since the object was made.
    bool Requested() const;

private:
    struct sigaction FOldInterrupt {};
    struct sigaction FOldTerminate {};
};
