/*
 * Builds the names of all cycles from one random mark and the cycle's index, and starts over with
 * a fresh mark as soon as one name turns out to be taken in its folder.
 */
#include "run/cyclenames.h"

#include <cstdint>
#include <fcntl.h>
#include <random>
#include <sys/random.h>
#include <sys/stat.h>

namespace {

// A random mark of 16 hex digits, from the system's random source.
std::string RandomMark() {
    std::uint64_t bits = 0;
    if (getrandom(&bits, sizeof(bits), 0) != static_cast<ssize_t>(sizeof(bits))) {
        std::random_device device;
        bits = (std::uint64_t{device()} << 32) ^ device();
    }
    constexpr char digits[] = "0123456789abcdef";
    std::string mark(16, '0');
    // Each digit takes the lowest four bits, so 16 digits use up all 64; bits of 0x1F give "f1"
    // and then fourteen zeros.
    for (char& digit : mark) {
        digit = digits[bits & 0xF];
        bits >>= 4;
    }
    return mark;
}

bool IsTaken(int folder, const std::string& name) {
    // Not following links makes a dangling symbolic link count as taken.
    struct stat status {};
    return fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

} // namespace

TCycleNames::TCycleNames(int folder, std::size_t cycles)
    : TCycleNames(cycles, [folder](std::size_t) { return folder; }) {}

TCycleNames::TCycleNames(std::size_t cycles,
                         const std::function<int(std::size_t cycle)>& folderOf) {
    // With no cycles the loop is skipped: no mark is drawn and no folder asked for.
    bool taken = cycles != 0;
    while (taken) {
        const std::string mark = RandomMark();
        FNames.clear();
        taken = false;
        for (std::size_t cycle = 0; cycle < cycles && !taken; ++cycle) {
            FNames.push_back(".quorvel-cycle-" + mark + "-" + std::to_string(cycle));
            taken = IsTaken(folderOf(cycle), FNames.back());
        }
    }
}
