#pragma once

#include <cstdint>

// How a run ended, as the last record of its journal tells it.
enum class TRunOutcome : std::uint8_t {
    // Every step of its plan was carried out.
    Complete,
    // The user stopped it (the window's Cancel).
    Cancelled,
    // It was stopped from outside: a signal, or its output closed (quorvel-cli).
    Interrupted,
    // A rename or a stamp failed, and the run stopped there.
    Failed,
};

struct TRunEnd {
    TRunOutcome Outcome = TRunOutcome::Complete;
    // How many of the journal's steps, from its first, the run may have carried out: it
    // never touched the entries of the steps after them.
    std::uint64_t StepsDone = 0;
    bool operator==(const TRunEnd&) const = default;
};
