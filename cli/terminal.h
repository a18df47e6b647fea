#pragma once

#include <cstddef>
#include <string>

// Asks the question on standard error and reads the answer; true for yes. With yes given,
// asks nothing. Throws TUsageError when it would have to ask and standard input is not a
// terminal.
bool Confirmed(bool yes, const std::string& question);

// Throws TUsageError when standard input is not a terminal, where a question would have no
// answer.
void RequireTerminalInput();

// Shows "<doing> position of count" on standard error, about once per percent, when the
// work is long and standard error is a terminal; ends the line when it goes.
class TProgressLine {
public:
    TProgressLine(const char* doing, std::size_t count);
    TProgressLine(const TProgressLine&) = delete;
    TProgressLine& operator=(const TProgressLine&) = delete;
    ~TProgressLine();

    void Show(std::size_t position) const;

private:
    const char* FDoing;
    std::size_t FCount;
    bool FShown;
    std::size_t FStep;
};
