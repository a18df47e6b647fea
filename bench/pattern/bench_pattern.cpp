/*
 * Times filling in name templates against a plain prefix rule, using Google Benchmark. The four
 * template benchmarks differ only in the text they hand to RunPattern, which pairs name i with the
 * tag values at index i. Those values are built on first use and shared from then on. The prefix
 * benchmark runs its own loop but counts items the same way, so the rates compare directly.
 */
#include "bench/support/previewinput.h"
#include "pattern/applypattern.h"
#include "rules/rules.h"

#include <benchmark/benchmark.h>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

// A Pattern template applied to the 100,000 names of the preview benchmark, each with the
// values a reader would give a tagged photo-and-song, beside a pass of the Prefix rule over
// the same names. The template is parsed once per pass and one name buffer serves every
// entry, as a pass of the mode does.

namespace {

// The library may call a benchmark function several times while it settles on an iteration count;
// the static table is filled only on the first call.
const std::vector<TPatternValues>& BenchValues() {
    static const std::vector<TPatternValues> values = [] {
        std::vector<TPatternValues> result(nameCount);
        const std::int64_t start = WallClockSeconds(2024, 7, 1, 8, 0, 0);
        for (int i = 0; i < nameCount; ++i) {
            TPatternValues& entry = result[static_cast<std::size_t>(i)];
            const auto source =
                i % 4 == 0 ? TTakenSource::VideoCreation : TTakenSource::ExifOriginal;
            // Times step by a fixed number of seconds, so entry 100 is taken 3700 seconds after
            // start.
            entry.Taken = TTakenTime{start + i * 37, source};
            entry.Modified = start + i * 41;
            entry.Make = "Canon";
            entry.Model = "Canon EOS R5";
            entry.Artist = "The Artist " + std::to_string(i % 50);
            entry.Title = "A Title of Some Length " + std::to_string(i);
            // Tracks run from 1 to 20 and wrap: i = 19 gives 20, i = 20 gives 1.
            entry.Track = static_cast<std::uint32_t>(i % 20 + 1);
        }
        return result;
    }();
    return values;
}

void RunPattern(benchmark::State& state, const char* text) {
    const auto& names = BenchNames();
    const auto& values = BenchValues();
    // Reads the time zone before timing starts; localtime_r, unlike localtime, is not required to
    // do so itself.
    tzset();
    for (auto _ : state) {
        const TPatternTemplate pattern(text);
        std::string name;
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string_view listed = names[i];
            const std::size_t dot = listed.find_last_of('.');
            const std::string_view namePart = listed.substr(0, dot);
            // Without a dot, namePart is the whole name. The test is needed because npos + 1 wraps
            // to 0, which would make the whole name the extension too.
            const std::string_view extension =
                dot == std::string_view::npos ? std::string_view() : listed.substr(dot + 1);
            const TPatternOutcome outcome =
                ApplyPattern(pattern, namePart, extension, values[i], {}, name);
            benchmark::DoNotOptimize(outcome);
            benchmark::DoNotOptimize(name.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * nameCount);
}

void BM_PatternDateTaken(benchmark::State& state) {
    RunPattern(state, "{date:%Y-%m-%d_%H%M%S}");
}

void BM_PatternMonthNames(benchmark::State& state) {
    RunPattern(state, "{taken:%d %B %Y}");
}

void BM_PatternTags(benchmark::State& state) {
    RunPattern(state, "{track:2} - {artist} - {title}");
}

void BM_PatternNameAndModified(benchmark::State& state) {
    RunPattern(state, "{name} {modified} {camera}");
}

void BM_NamePrefix(benchmark::State& state) {
    const auto& names = BenchNames();
    TRuleSet rules;
    rules.NameMode = tmPrefix;
    rules.NameValueStr = "holiday_";
    for (auto _ : state) {
        const TPreparedRules prepared(rules);
        // Ordinals restart at 0 in each pass, so every iteration does the same work.
        int ordinal = 0;
        for (const std::string& name : names) {
            std::string preview = ComputePreview(prepared, name, ordinal++, false);
            benchmark::DoNotOptimize(preview.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * nameCount);
}

} // namespace

BENCHMARK(BM_NamePrefix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PatternDateTaken)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PatternMonthNames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PatternTags)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PatternNameAndModified)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
