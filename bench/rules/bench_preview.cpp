#include "bench/support/previewinput.h"
#include "rules/rules.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <charconv>
#include <random>
#include <string>
#include <vector>

// The preview pass over a folder of 100,000 names, against a minimal hand-written pipeline
// that does the same string work for the typical rule set.

namespace {

void RunPass(benchmark::State& state, const TRuleSet& rules) {
    const auto& names = BenchNames();
    for (auto _ : state) {
        int ordinal = 0;
        for (const std::string& name : names) {
            std::string preview = ComputePreview(rules, name, ordinal++, false);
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
BENCHMARK_MAIN();
