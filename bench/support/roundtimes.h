#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

// Rounds of a piece of work timed beside a yardstick, both in wall and in CPU time, and the
// medians of each and of their ratios within a round, which the load of the machine moves
// less than the times themselves.

// The wall time and the CPU time of a piece of work, in milliseconds.
struct TTimes {
    double Wall;
    double Cpu;
};

inline double CpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto milliseconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) * 1000 + static_cast<double>(time.tv_usec) / 1000;
    };
    return milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
}

// The times of the work, what the system has still to write flushed before.
inline TTimes TimesOf(const std::function<void()>& work) {
    sync();
    const double cpuStart = CpuMilliseconds();
    const auto start = std::chrono::steady_clock::now();
    work();
    return {
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
        CpuMilliseconds() - cpuStart};
}

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct TRoundTimes {
    std::vector<TTimes> Work;
    std::vector<TTimes> Yardstick;
};

// The medians of the work, of the yardstick and of their ratios, the captions in a column
// of the width given.
inline void PrintRounds(const char* work, const char* yardstick, const TRoundTimes& rounds,
                        int width) {
    std::vector<double> walls[2];
    std::vector<double> cpus[2];
    std::vector<double> wallRatios;
    std::vector<double> cpuRatios;
    for (std::size_t i = 0; i < rounds.Work.size(); ++i) {
        const TTimes times[2] = {rounds.Work[i], rounds.Yardstick[i]};
        for (int which = 0; which < 2; ++which) {
            walls[which].push_back(times[which].Wall);
            cpus[which].push_back(times[which].Cpu);
        }
        wallRatios.push_back(times[0].Wall / times[1].Wall);
        cpuRatios.push_back(times[0].Cpu / times[1].Cpu);
    }
    std::printf("%-*s %10s %10s\n", width, "", "wall ms", "CPU ms");
    std::printf("%-*s %10.1f %10.1f\n", width, work, Median(walls[0]), Median(cpus[0]));
    std::printf("%-*s %10.1f %10.1f\n", width, yardstick, Median(walls[1]), Median(cpus[1]));
    std::printf("%-*s %10.3f %10.3f   (wall ratios from %.3f to %.3f)\n", width,
                "ratio, median of the rounds", Median(wallRatios), Median(cpuRatios),
                *std::min_element(wallRatios.begin(), wallRatios.end()),
                *std::max_element(wallRatios.begin(), wallRatios.end()));
}
