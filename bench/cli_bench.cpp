// The parts of one tavrel-cli value, and the JSON line written by hand against the same object
// built and dumped with nlohmann-json: what decided the hand-written JSON.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "cli/output.h"
#include "cli/read_input.h"
#include "cli/shown.h"
#include "convert/code_page.h"
#include "convert/decimal.h"
#include "convert/utf8.h"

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
        benchmark::DoNotOptimize(
            ReadInput(inputs[i++ % inputs.size()], Notation::kAuto, kSignUnsigned, kModeBinary));
    }
}
BENCHMARK(BM_ReadDecimal);

void BM_ShowAll(benchmark::State& state) {
    const std::vector<std::uint64_t> values = Values();
    Shown shown;
    std::size_t i = 0;
    for (auto _ : state) {
        ShowAll(values[i++ % values.size()], kSignUnsigned, kModeBinary, shown);
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_ShowAll);

std::vector<Shown> ShownValues() {
    std::vector<Shown> all;
    for (const std::uint64_t value : Values()) {
        all.emplace_back();
        ShowAll(value, kSignUnsigned, kModeBinary, all.back());
    }
    return all;
}

void BM_JsonHandWritten(benchmark::State& state) {
    const std::vector<Shown> all = ShownValues();
    std::string out;
    std::size_t i = 0;
    for (auto _ : state) {
        out.clear();
        AppendJson(out, all[i++ % all.size()]);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_JsonHandWritten);

std::string Utf8(const CString& ansi) {
    std::string text;
    AppendUtf8(text, ansi, false);
    return text;
}

template <typename Text, std::size_t N>
nlohmann::json Array(const std::array<Text, N>& fields) {
    nlohmann::json array = nlohmann::json::array();
    for (const std::string_view field : fields) {
        array.push_back(std::string(field));
    }
    return array;
}

void BM_JsonNlohmann(benchmark::State& state) {
    const std::vector<Shown> all = ShownValues();
    const char* const signs[] = {"unsigned", "+", "-"};
    const char* const modes[] = {"Binary", "ASCII", "EBCDIC", "Comp-3"};
    std::string out;
    std::size_t i = 0;
    for (auto _ : state) {
        const Shown& shown = all[i++ % all.size()];
        nlohmann::ordered_json json;
        char value[19];
        std::snprintf(value, sizeof value, "0x%016llX",
                      static_cast<unsigned long long>(shown.value));
        json["value"] = value;
        json["bin"] = Array(shown.bin);
        json["oct"] = Array(shown.oct);
        json["octbytes"] = Array(shown.octBytes);
        json["dec"] = Array(shown.dec);
        json["sign"] = signs[shown.sign];
        json["mode"] = modes[shown.mode];
        json["hex"] = Array(shown.hex);
        json["ansi"] = Utf8(shown.ansi);
        json["oem"] = Utf8(shown.oem);
        json["ebcdic"] = Utf8(shown.ebcdic);
        json["ansi_info"] = Utf8(shown.ansiInfo);
        json["ebcdic_info"] = Utf8(shown.ebcdicInfo);
        out = json.dump();
        out += '\n';
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_JsonNlohmann);

}  // namespace

BENCHMARK_MAIN();
