#include "bench/support/previewinput.h"
#include "rules/rules.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <charconv>
#include <random>
#include <string>
#include <vector>

// The preview pass over a folder of 100,000 names, against a minimal hand-written pipeline
// that does the same string work for the typical rule set, and with one name rule alone:
// "Prefix" against "Find and Replace" by plain text and by pattern. Each pass prepares its
// rules (compiles its pattern) once, as the window's pass does.

namespace {

void RunPass(benchmark::State& state, const TRuleSet& rules) {
    const auto& names = BenchNames();
    for (auto _ : state) {
        const TPreparedRules prepared(rules);
        int ordinal = 0;
        for (const std::string& name : names) {
            std::string preview = ComputePreview(prepared, name, ordinal++, false);
            benchmark::DoNotOptimize(preview.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * nameCount);
}

void BM_ComputePreviewTypical(benchmark::State& state) {
    RunPass(state, TypicalRules());
}

void BM_ComputePreviewInactive(benchmark::State& state) {
    RunPass(state, TRuleSet{});
}

TRuleSet NameRule(int mode, std::string value, std::string find = {}) {
    TRuleSet rules;
    rules.NameMode = mode;
    rules.NameValueStr = std::move(value);
    rules.NameFindStr = std::move(find);
    return rules;
}

void BM_NamePrefix(benchmark::State& state) {
    RunPass(state, NameRule(tmPrefix, "holiday_"));
}

void BM_NameFindPlain(benchmark::State& state) {
    RunPass(state, NameRule(tmNameFindReplace, "-", "_"));
}

// The hard case: no anchor and no literal to skip ahead by, so the engine scans every name
// through; about one name in eleven matches, with two groups.
void BM_NameFindPatternGroups(benchmark::State& state) {
    RunPass(state, NameRule(tmNameFindReplace, "$2-$1", "/([a-z]+)_([0-9]+)/"));
}

// The everyday pattern: an anchored prefix that few names have, letter case ignored.
void BM_NameFindPatternAnchored(benchmark::State& state) {
    RunPass(state, NameRule(tmNameFindReplace, "photo-$1", "/^img_([0-9]+)/i"));
}

// What the typical rule set does, written out by hand for exactly that case.
std::string HandWrittenPreview(const std::string& prefix, const std::string& name, int number) {
    std::size_t dot = name.find_last_of('.');
    std::string result;
    result.reserve(name.size() + prefix.size() + 16);
    result.append(prefix);
    result.append(name, 0, dot == std::string::npos ? name.size() : dot);
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    const auto length = static_cast<std::size_t>(end - digits);
    result.append(length < 5 ? 5 - length : 0, '0');
    result.append(digits, length);
    result.push_back('.');
    if (dot != std::string::npos) {
        result.append(name, dot + 1);
    }
    std::replace(result.begin(), result.end(), '_', ' ');
    const auto bothBlank = [](char a, char b) { return a == ' ' && b == ' '; };
    result.erase(std::unique(result.begin(), result.end(), bothBlank), result.end());
    if (result.back() == '.') {
        result.pop_back();
    }
    return result;
}

void BM_HandWrittenBaseline(benchmark::State& state) {
    const auto& names = BenchNames();
    const std::string prefix = "holiday_";
    for (auto _ : state) {
        int number = 1;
        for (const std::string& name : names) {
            std::string preview = HandWrittenPreview(prefix, name, number++);
            benchmark::DoNotOptimize(preview.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * nameCount);
}

} // namespace

BENCHMARK(BM_ComputePreviewTypical)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandWrittenBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComputePreviewInactive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NamePrefix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NameFindPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NameFindPatternGroups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NameFindPatternAnchored)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
