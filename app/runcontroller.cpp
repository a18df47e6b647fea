/*
 * One timer drives both kinds of work: Await and Watch fill their fields and go through Begin, and
 * Tick chooses between wait and work by FWatching. Each timed ending goes through End, which stops
 * the timer, empties the wait's callbacks and unlocks the window before the caller's callback
 * runs, so that callback can start new work.
 */
#include "app/runcontroller.h"

#include "app/errorhandler.h"
#include "renamer/folderrenamer.h"

#include <utility>

TRunController::TRunController(TFolderRenamer& renamer, THooks hooks, QObject* parent)
    : QObject(parent), FRenamer(renamer), FHooks(std::move(hooks)) {
    FTimer.setInterval(TickInterval);
    connect(&FTimer, &QTimer::timeout, this, [this] { Tick(); });
}

void TRunController::Await(std::function<bool()> ready, std::function<void()> then,
                           std::function<void()> cancelled) {
    // When ready holds at once, then runs without a lock or Guarded, and what it throws reaches
    // the caller of Await.
    if (ready()) {
        then();
        return;
    }
    FReady = std::move(ready);
    FThen = std::move(then);
    FCancelled = std::move(cancelled);
    Begin();
}

void TRunController::Watch(std::size_t count, TEnded ended) {
    FWatching = true;
    FCount = count;
    FEnded = std::move(ended);
    FHooks.ShowProgress(count);
    FSinceProgress.start();
    Begin();
}

void TRunController::Cancel() {
    if (FWatching) {
        // This only asks: FWatching stays set and the window locked until TickWork sees the work
        // end.
        FRenamer.StopWork();
    } else if (FBusy) {
        const std::function<void()> cancelled = std::exchange(FCancelled, {});
        End();
        if (cancelled) {
            Guarded(cancelled);
        }
    }
}

void TRunController::Begin() {
    FBusy = true;
    FHooks.Lock(true);
    FTimer.start();
}

void TRunController::End() {
    FTimer.stop();
    FBusy = false;
    FReady = {};
    FThen = {};
    FCancelled = {};
    FHooks.Lock(false);
}

void TRunController::Tick() {
    if (FWatching) {
        TickWork();
    } else if (FBusy) {
        TickWait();
    }
}

void TRunController::TickWait() {
    if (!FReady()) {
        return;
    }
    // Taken out before End, which empties FThen.
    const std::function<void()> then = std::exchange(FThen, {});
    End();
    Guarded(then);
}

// Takes what the work did; at its end the bar goes and the window is unlocked before the
// ended callback, which may show a message or throw. A refill that ended the work leaves
// nothing to take.
void TRunController::TickWork() {
    std::exception_ptr failure;
    try {
        if (FRenamer.Working()) {
            const std::size_t position = FRenamer.TakeWork();
            // With a tick every 10 ms and a limit of 33, the bar moves about every fourth tick;
            // the last position is drawn regardless.
            if (FSinceProgress.hasExpired(ProgressInterval) || position == FCount) {
                FHooks.SetProgress(position);
                FSinceProgress.restart();
            }
            if (FRenamer.Working()) {
                return;
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    FWatching = false;
    FHooks.HideProgress();
    const TEnded ended = std::exchange(FEnded, {});
    End();
    Guarded([&] { ended(failure); });
}
