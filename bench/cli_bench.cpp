// The parts of one tavrel-cli value, and the JSON line written by hand against the same object
// built and dumped with nlohmann-json: what decided the hand-written JSON.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "cli/fast_read.h"
#include "cli/output.h"
#include "cli/read_input.h"
#include "cli/shown.h"
#include "convert/decimal.h"

using namespace tavrel::convert;
using namespace tavrel::cli;

namespace {

std::vector<std::uint64_t> Values() {
    std::mt19937_64 random(13);
    std::vector<std::uint64_t> values(4096);
    for (std::uint64_t& value : values) {
        value = random() >> (random() % 64);
    }
    return values;
}

std::vector<std::string> Inputs() {
    std::vector<std::string> inputs;
    for (const std::uint64_t value : Values()) {
        inputs.push_back(std::to_string(value));
    }
    return inputs;
}

void BM_ReadDecimal(benchmark::State& state) {
    const std::vector<std::string> inputs = Inputs();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadInput(inputs[i++ % inputs.size()], Notation::kAuto,
                                           DecSign::kUnsigned, DecMode::kBinary));
    }
}
BENCHMARK(BM_ReadDecimal);

void BM_ReadPlain(benchmark::State& state) {
    const std::vector<std::string> inputs = Inputs();
    ReadResult result;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadPlain(inputs[i++ % inputs.size()], Notation::kAuto,
                                           DecSign::kUnsigned, DecMode::kBinary, result));
    }
}
BENCHMARK(BM_ReadPlain);

// One group as --only writes it, for the groups that need the most or the least work.
void BM_Only(benchmark::State& state) {
    const auto key = static_cast<Key>(state.range(0));
    const std::vector<std::uint64_t> values = Values();
    const ShownGroups groups;
    std::string out(kOnlyRoom, '\0');
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            WriteOnly(out.data(), groups, ShownValue{values[i++ % values.size()]}, key));
    }
    state.SetLabel(std::string(kKeyNames[static_cast<std::size_t>(key)]));
}
BENCHMARK(BM_Only)
    ->Arg(static_cast<int>(Key::kValue))
    ->Arg(static_cast<int>(Key::kInt))
    ->Arg(static_cast<int>(Key::kDec))
    ->Arg(static_cast<int>(Key::kAnsi))
    ->Arg(static_cast<int>(Key::kPacked));

void BM_JsonHandWritten(benchmark::State& state) {
    const std::vector<std::uint64_t> values = Values();
    const ShownGroups groups;
    std::string out(kJsonRoom, '\0');
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            WriteJson(out.data(), groups, ShownValue{values[i++ % values.size()]}));
    }
}
BENCHMARK(BM_JsonHandWritten);

// The group's text fields, as the library would take them.
nlohmann::json Group(const ShownGroups& groups, const ShownValue& shown, Key key) {
    std::string text(kGroupRoom, '\0');
    char* const end = groups.Write(text.data(), key, shown, TextForm::kText);
    if (end == nullptr) {
        return nullptr;
    }
    text.resize(static_cast<std::size_t>(end - text.data()));
    if (!ShownGroups::IsArray(key)) {
        return text;
    }
    nlohmann::json array = nlohmann::json::array();
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t space = std::min(text.find(' ', start), text.size());
        array.push_back(text.substr(start, space - start));
        start = space + 1;
    }
    return array;
}

void BM_JsonNlohmann(benchmark::State& state) {
    const std::vector<std::uint64_t> values = Values();
    const ShownGroups groups;
    std::string out;
    std::size_t i = 0;
    for (auto _ : state) {
        const ShownValue shown{values[i++ % values.size()]};
        nlohmann::ordered_json json;
        for (std::size_t k = 0; k < std::size(kKeyNames); ++k) {
            json[std::string(kKeyNames[k])] = Group(groups, shown, static_cast<Key>(k));
        }
        out = json.dump();
        out += '\n';
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_JsonNlohmann);

}  // namespace

BENCHMARK_MAIN();
