/*
 * Asks yes-or-no questions and draws a progress counter, both on standard error.
 */
#include "cli/terminal.h"

#include "cli/cliarguments.h"

#include <cstdio>
#include <iostream>
#include <unistd.h>

namespace {

constexpr std::size_t progressThreshold = 1000;

} // namespace

bool Confirmed(bool yes, const std::string& question) {
    if (yes) {
        return true;
    }
    // Must come before the prompt, so that a run without a terminal throws instead of printing a
    // question.
    RequireTerminalInput();
    std::fputs((question + " [y/N] ").c_str(), stderr);
    std::string answer;
    std::getline(std::cin, answer);
    // End of input leaves the answer empty, which counts as no.
    return answer == "y" || answer == "Y" || answer == "yes";
}

void RequireTerminalInput() {
    if (isatty(STDIN_FILENO) == 0) {
        throw TUsageError("standard input is not a terminal: give --yes to rename");
    }
}

// The added 1 keeps the step above zero for Show's modulo: 50 gives 1, 2500 gives 26.
TProgressLine::TProgressLine(const char* doing, std::size_t count)
    : FDoing(doing), FCount(count), FShown(count > progressThreshold && isatty(STDERR_FILENO) != 0),
      FStep(count / 100 + 1) {}

TProgressLine::~TProgressLine() {
    if (FShown) {
        std::fputs("\n", stderr);
    }
}

void TProgressLine::Show(std::size_t position) const {
    if (FShown && (position % FStep == 0 || position == FCount)) {
        std::fprintf(stderr, "\r%s %zu of %zu", FDoing, position, FCount);
    }
}
