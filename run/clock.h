#pragma once

#include <chrono>
#include <functional>

// The moment a rename run begins, as an instant; it is shown and stamped in local time.
using TTimeStamp = std::chrono::system_clock::time_point;

// Where a run reads its time stamp, once at its start. Tests pass a clock that gives a
// fixed moment.
using TClock = std::function<TTimeStamp()>;

inline TClock SystemClock() {
    return [] { return std::chrono::system_clock::now(); };
}
