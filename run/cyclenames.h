#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The temporary names that a run's cycles go through, one per cycle: a dot name with a
// random mark drawn for the run, so that no other run, nor what an earlier run killed
// mid-cycle left behind, shares them. None of them is taken in the folder when they are
// drawn, so the journal, written next, names the very names the cycles take.
class TCycleNames {
public:
    TCycleNames() = default;
    // The names of that many cycles, none taken in the folder (a descriptor).
    TCycleNames(int folder, std::size_t cycles);
    // The same where each cycle goes on in a folder of its own: folderOf gives the folder (a
    // descriptor) of the cycle, asked in the order of the cycles.
    TCycleNames(std::size_t cycles, const std::function<int(std::size_t cycle)>& folderOf);

    const std::string& operator[](std::size_t cycle) const { return FNames[cycle]; }

private:
    std::vector<std::string> FNames;
};
