#pragma once

#include "run/renameplan.h"

#include <string>

// A plan in a few letters, as the plan's tests compare it.

// The conflicts as letters, one per entry: "." none, T taken, S same new name, L listed
// twice, I not a valid name.
inline std::string Conflicts(const TRenamePlan& plan) {
    std::string letters;
    for (const TRenameConflict conflict : plan.Conflicts) {
        letters.push_back(".TSLI"[conflict]);
    }
    return letters;
}

// The steps as "position kind" words: p pass, k keep, c conflict, r rename, t to the
// temporary name, f from it.
inline std::string Steps(const TRenamePlan& plan) {
    std::string words;
    for (const TRenameStep& step : plan.Steps) {
        if (!words.empty()) {
            words.push_back(' ');
        }
        words.append(std::to_string(step.Position));
        words.push_back("pkcrtf"[step.Kind]);
    }
    return words;
}
