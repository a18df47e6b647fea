#pragma once

#include "run/renamerun.h"

#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

// A run or an Undo on a thread of its own, watched from the thread that started it, which
// takes what the work told since it last looked (Take) on a timer of its own: so a window
// stays responsive while the work goes on and takes a cancel at any moment.
//
// The work is told after each step with the steps handled so far, as a run's progress is,
// and goes on while nobody asked it to stop; what it tells of its changes (TNotice) is kept
// in order until taken. Its failure is kept too, and thrown again by RethrowFailure once
// Take has told that the work ended. The end of the object asks the work to stop at its
// next step and waits for it. A step hook, when given, is told after each step on the
// work's thread, with the work's stop token, before the work asks whether to go on.
using TWorkStepHook = std::function<void(std::size_t position, const std::stop_token& stop)>;

template <typename TNotice>
class TWorkThread {
public:
    using TTell = std::function<void(TNotice notice)>;
    using TWork = std::function<void(const TRunProgress& afterStep, const TTell& tell)>;

    // What the work did since the last call.
    struct TTaken {
        std::vector<TNotice> Notices;
        // The steps handled so far.
        std::size_t Position = 0;
        // Whether the work has ended; nothing more comes then.
        bool Ended = false;
    };

    explicit TWorkThread(TWork work, TWorkStepHook hook = {})
        : FThread([this, work = std::move(work), hook = std::move(hook)](std::stop_token stop) {
              Work(work, hook, stop);
          }) {}
    TWorkThread(const TWorkThread&) = delete;
    TWorkThread& operator=(const TWorkThread&) = delete;

    TTaken Take() {
        TTaken taken;
        const std::lock_guard lock(FMutex);
        taken.Notices.swap(FNotices);
        taken.Position = FPosition;
        taken.Ended = FEnded;
        return taken;
    }

    // Asks the work to stop before its next step.
    void Stop() { FThread.request_stop(); }

    // Once Take told the end: throws what the work failed with, if it failed.
    void RethrowFailure() const {
        if (FFailure) {
            std::rethrow_exception(FFailure);
        }
    }

private:
    void Work(const TWork& work, const TWorkStepHook& hook, const std::stop_token& stop) {
        try {
            work(
                [&](std::size_t position) {
                    if (hook) {
                        hook(position, stop);
                    }
                    const std::lock_guard lock(FMutex);
                    FPosition = position;
                    return !stop.stop_requested();
                },
                [&](TNotice notice) {
                    const std::lock_guard lock(FMutex);
                    FNotices.push_back(std::move(notice));
                });
        } catch (...) {
            FFailure = std::current_exception();
        }
        const std::lock_guard lock(FMutex);
        FEnded = true;
    }

    std::mutex FMutex;
    std::vector<TNotice> FNotices;
    std::size_t FPosition = 0;
    bool FEnded = false;
    // Written by the work before it marks its end, read after Take saw the end.
    std::exception_ptr FFailure;
    std::jthread FThread;
};
