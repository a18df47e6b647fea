#pragma once

#include <QElapsedTimer>

// How often a run or an Undo shows its progress and lets the event loop run: the bar is drawn about
// 30 times a second and at the last entry; events are handled after the first entry and then
// whenever 10 ms have passed, which keeps the window responsive and takes a cancel within
// moments, without an empty turn of the event loop after each of 100,000 quick renames.
struct TRunPace {
    static constexpr qint64 ProgressInterval = 33;
    static constexpr qint64 EventsInterval = 10;

    TRunPace() { Clock.start(); }

    // Whether the moment last marked lies at least the interval back, marking now if so.
    bool Due(qint64& last, qint64 interval) {
        const qint64 now = Clock.elapsed();
        if (now - last < interval) {
            return false;
        }
        last = now;
        return true;
    }

    QElapsedTimer Clock;
    qint64 ProgressDrawn = -ProgressInterval;
    qint64 EventsHandled = -EventsInterval;
};
