#pragma once

#include "run/entrystates.h"

#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

// The birth times that Undo reads to tell a run's entry from a new file that took its inode
// number, read on a thread of their own while Undo renames: Undo asks for the checks of a
// step only as it comes to the step, by then long read. The checks are added in the order
// Undo comes to them, by the step that first needs each; where no thread can be started,
// they are read at Start.
class TBirthChecks {
public:
    // The folder (a descriptor, held open by the caller while this lives), the time after
    // which an entry born is none of the run's, and about how many checks come.
    TBirthChecks(int folder, const TFileTime& started, std::size_t expectedChecks);
    ~TBirthChecks();
    TBirthChecks(const TBirthChecks&) = delete;
    TBirthChecks& operator=(const TBirthChecks&) = delete;

    // Adds the check of the entry under the name (NUL-terminated, kept by the caller), in
    // the slot given, that Undo needs before it handles the step. Steps fall from one
    // check to the next.
    void Add(std::size_t step, std::size_t slot, const char* name);

    // Starts reading the birth times, once every check is added.
    void Start();

    // Waits for the checks needed before the step is handled, and tells reborn of each of
    // their slots whose entry was born after the time given, once.
    template <typename TReborn>
    void Settle(std::size_t step, const TReborn& reborn) {
        for (; FSettled < FChecks.size() && FChecks[FSettled].Step >= step; ++FSettled) {
            WaitFor(FSettled);
            if (FChecks[FSettled].Reborn) {
                reborn(FChecks[FSettled].Slot);
            }
        }
    }

private:
    struct TCheck {
        std::size_t Step;
        std::size_t Slot;
        const char* Name;
        bool Reborn;
    };

    void ReadAll(const std::stop_token& stop);
    void WaitFor(std::size_t check);

    int FFolder;
    TFileTime FStarted;
    std::vector<TCheck> FChecks;
    std::size_t FSettled = 0;
    // How many checks from the first are read: a check's Reborn is written before it counts.
    std::atomic<std::size_t> FRead = 0;
    // Last, so that it is stopped and joined before anything it reads goes.
    std::jthread FReader;
};
