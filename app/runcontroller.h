#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <cstddef>
#include <exception>
#include <functional>

class TFolderRenamer;

// The window's long work, one at a time, with the window locked while it goes: a run or an
// Undo that the renamer carries out on a thread of its own, and the waits before a command
// for the list to be complete or the values of a template to come. The controller looks at
// the work on a timer of its own, so that the window's event loop goes on throughout (it
// repaints, fills the list, reads values and takes Cancel) and no nested event loop is
// needed. Cancel drops a wait and asks a run or an Undo to stop before its next step; a
// stopped run ends as any run does, by its ended callback.
class TRunController : public QObject {
public:
    // How the window shows the work: locked or not (Process turned into Cancel), and the
    // progress bar of a run or an Undo, drawn at most about 30 times a second.
    struct THooks {
        std::function<void(bool locked)> Lock;
        std::function<void(std::size_t count)> ShowProgress;
        std::function<void(std::size_t position)> SetProgress;
        std::function<void()> HideProgress;
    };

    // Told when a run or an Undo has ended, the window unlocked: with its failure, if it
    // failed; the callback may throw it again for the window's error handler.
    using TEnded = std::function<void(std::exception_ptr failure)>;

    TRunController(TFolderRenamer& renamer, THooks hooks, QObject* parent);

    // Whether work goes on, and the window is locked.
    bool Busy() const { return FBusy; }

    // Waits, locked, until ready() holds, then unlocks and calls then; ready is asked at
    // once and on each tick. Cancel unlocks and calls cancelled in place of then.
    void Await(std::function<bool()> ready, std::function<void()> then,
               std::function<void()> cancelled = {});
    // Watches the run or Undo that the renamer has started, whose progress counts to count,
    // until it ends.
    void Watch(std::size_t count, TEnded ended);
    // Ends a wait, or asks the run or Undo to stop; nothing when idle.
    void Cancel();

private:
    void Tick();
    void Begin();
    void End();
    void TickWait();
    void TickWork();

    // How often the work is looked at while it goes.
    static constexpr int TickInterval = 10;
    static constexpr qint64 ProgressInterval = 33;

    TFolderRenamer& FRenamer;
    THooks FHooks;
    bool FBusy = false;
    // Of a wait.
    std::function<bool()> FReady;
    std::function<void()> FThen;
    std::function<void()> FCancelled;
    // Of a run or an Undo.
    bool FWatching = false;
    std::size_t FCount = 0;
    TEnded FEnded;
    QElapsedTimer FSinceProgress;
    QTimer FTimer;
};
