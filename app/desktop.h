#pragma once

#include <string>

// The sounds that mark the outcomes of the window's commands.
enum class TSound { Question, Information, Warning, Error };

// What the window asks of the desktop: a sound, and a file or folder opened with the
// desktop's default handler. The window goes through Desktop(), so that a test can put
// a stand-in in its place that records what was asked.
class TDesktop {
public:
    virtual ~TDesktop() = default;

    // This desktop has one beep for every kind of sound.
    virtual void Beep(TSound sound);

    // Starts the default handler of the file or folder (xdg-open) in the working directory
    // ("" for the program's own) and does not wait for it. The path is handed over as it
    // is, bytes and all; whether the handler succeeds is not reported.
    virtual void Open(const std::string& path, const std::string& workingDirectory);
};

// The desktop in use: the real one unless a stand-in was set.
TDesktop& Desktop();

// Puts a stand-in in place of the desktop; nullptr brings the real one back.
void SetDesktop(TDesktop* standIn);
