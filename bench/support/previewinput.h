/*
 * Supplies the same input to each benchmark that includes it. The names are built once, on the
 * first call, and later calls share them by reference; the rules are built anew for each caller,
 * which may change its own copy.
 */
#pragma once

#include "rules/ruleset.h"

#include <random>
#include <string>
#include <vector>

// What the benchmarks of the preview pass and of what runs with it work on: 100,000
// random names and the rules of a typical renaming.

inline constexpr int nameCount = 100000;

inline const std::vector<std::string>& BenchNames() {
    static const std::vector<std::string> names = [] {
        // The fixed seed gives the same names on every run of a build, so timings can be compared.
        std::mt19937 random(42);
        std::uniform_int_distribution<int> length(3, 40);
        // Indexes the 38 characters of alphabet: 0 to 25 letters, 26 to 35 digits, 36 the
        // underscore, 37 the space; 38 would pick the terminating NUL.
        std::uniform_int_distribution<int> letter(0, 37);
        const char* const extensions[] = {".jpg", ".txt", ".tar.gz", "", ".mp3", ""};
        const char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789_ ";
        std::vector<std::string> result;
        result.reserve(nameCount);
        for (int i = 0; i < nameCount; ++i) {
            std::string name;
            for (int n = length(random); n > 0; --n) {
                name.push_back(alphabet[letter(random)]);
            }
            result.push_back(name + extensions[i % std::size(extensions)]);
        }
        return result;
    }();
    return names;
}

inline TRuleSet TypicalRules() {
    TRuleSet rules;
    rules.NameMode = tmPrefix;
    rules.NameValueStr = "holiday_";
    rules.NumberMode = nmNameSuffix;
    rules.NumberStart = 1;
    rules.NumberInc = 1;
    rules.NumberPad = 5;
    rules.NonLettersNumbersToSpaces = true;
    rules.RemoveDuplicatedSpaces = true;
    return rules;
}
