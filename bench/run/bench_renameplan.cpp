#include "bench/support/previewinput.h"
#include "listing/previewpass.h"
#include "run/renameplan.h"

#include <benchmark/benchmark.h>
#include <string>

// The plan of a rename run over 100,000 entries against the preview pass over the same
// entries, since the list computes the plan with each pass: once for the previews the
// typical rules give (no chain), once for a shift of numbered names (one chain through
// every entry) and once for a rotation of them (one cycle through every entry); the typical
// previews also in a folder that ignores letter case, where every name is folded.

namespace {

// The benchmark names as selected entries.
TListEntries RandomEntries() {
    TListEntries entries(BenchNames().size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i].Name = BenchNames()[i];
        entries[i].Preview = entries[i].Name;
        entries[i].Selected = true;
    }
    return entries;
}

TListEntries PreviewedEntries() {
    TListEntries entries = RandomEntries();
    UpdatePreviews(entries, TypicalRules());
    return entries;
}

// "file000000.txt" to "file099999.txt", each given the name of the next number, or with
// rotate the last given the first one's.
TListEntries NumberedEntries(bool rotate) {
    const auto number = [](int n) {
        std::string digits = std::to_string(n);
        return "file" + std::string(6 - digits.size(), '0') + digits + ".txt";
    };
    TListEntries entries(nameCount);
    for (int i = 0; i < nameCount; ++i) {
        TListEntry& entry = entries[static_cast<std::size_t>(i)];
        entry.Name = number(i);
        entry.Preview = number(rotate && i + 1 == nameCount ? 0 : i + 1);
        entry.Selected = true;
    }
    return entries;
}

void BM_PreviewPass(benchmark::State& state) {
    TListEntries entries = RandomEntries();
    const TRuleSet rules = TypicalRules();
    for (auto _ : state) {
        benchmark::DoNotOptimize(UpdatePreviews(entries, rules));
    }
}

void RunPlan(benchmark::State& state, const TListEntries& entries, bool ignoresCase = false) {
    const TUnlistedNames unlisted;
    for (auto _ : state) {
        const TRenamePlan plan = PlanRenames(entries, unlisted, 255, ignoresCase);
        benchmark::DoNotOptimize(plan.Steps.data());
    }
}

void BM_PlanTypicalRules(benchmark::State& state) {
    RunPlan(state, PreviewedEntries());
}

void BM_PlanTypicalRulesIgnoringCase(benchmark::State& state) {
    RunPlan(state, PreviewedEntries(), true);
}

void BM_PlanShift(benchmark::State& state) {
    RunPlan(state, NumberedEntries(false));
}

void BM_PlanRotation(benchmark::State& state) {
    RunPlan(state, NumberedEntries(true));
}

} // namespace

BENCHMARK(BM_PreviewPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanTypicalRules)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanTypicalRulesIgnoringCase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanShift)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanRotation)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
