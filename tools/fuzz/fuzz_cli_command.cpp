// The whole command and its field subcommand, with command lines and option values as wild as
// their inputs: it ends with a status of 0, 1 or 2, and every line it writes to standard error
// is bounded and carries no control code and no bidirectional or other invisible format
// character raw.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_app.h"
#include "cli/names.h"
#include "convert/named_pages.h"
#include "fuzz_check.h"
#include "fuzz_cli_checks.h"

using namespace tavrel::convert;
using namespace tavrel::cli;

namespace {

// The options of the command, and a wild text or a name from the tables for the next argument.
constexpr std::string_view kOptions[] = {
    "--from",
    "--sign",
    "--mode",
    "--json",
    "--only",
    "--endian",
    "--invalid",
    "--grouping",
    "--ebcdic-cp",
    "--oem-cp",
    "--",
    "-",
    "--help=",
    "--json=",
    "--bogus",
    // The field subcommand, its own options and clauses of each kind.
    "field",
    "--encode",
    "--encoding",
    "--float",
    "--trim",
    "PIC X(4)",
    "S9(5)V99 COMP-3",
    "S9(4) SIGN LEADING SEPARATE",
    "COMP-2",
    "PIC S9(18) COMP-5",
};

std::string Argument(FuzzedDataProvider& provider) {
    switch (provider.ConsumeIntegralInRange<int>(0, 5)) {
        case 0:
            return std::string(
                kOptions[provider.ConsumeIntegralInRange<std::size_t>(0, std::size(kOptions) - 1)]);
        case 1:
            return std::string(kNotationNames[provider.ConsumeIntegralInRange<std::size_t>(
                0, std::size(kNotationNames) - 1)]);
        case 2:
            return std::string(kKeyNames[provider.ConsumeIntegralInRange<std::size_t>(
                0, std::size(kKeyNames) - 1)]);
        case 3: {
            const PageFamily family = provider.ConsumeBool() ? PageFamily::ebcdic : PageFamily::oem;
            const auto names = PageNames(family);
            return std::string(
                names[provider.ConsumeIntegralInRange<std::size_t>(0, names.size() - 1)]);
        }
        default:
            return provider.ConsumeRandomLengthString(300);
    }
}

// Runs the whole command on a command line and an input from the fuzzer and checks every line
// it writes to standard error.
void FuzzCommandLine(FuzzedDataProvider& provider) {
    std::vector<std::string> args{"tavrel-cli"};
    const auto count = provider.ConsumeIntegralInRange<std::size_t>(0, 8);
    for (std::size_t n = 0; n < count; ++n) {
        args.push_back(Argument(provider));
    }
    std::string input = provider.ConsumeRemainingBytesAsString();
    std::vector<const char*> argv;
    argv.reserve(args.size());
    for (const std::string& arg : args) {
        argv.push_back(arg.c_str());
    }
    // fmemopen refuses an empty buffer.
    input += '\n';
    std::FILE* in = fmemopen(input.data(), input.size(), "r");
    char* outText = nullptr;
    std::size_t outSize = 0;
    char* errText = nullptr;
    std::size_t errSize = 0;
    std::FILE* out = open_memstream(&outText, &outSize);
    std::FILE* err = open_memstream(&errText, &errSize);
    FUZZ_CHECK(in != nullptr && out != nullptr && err != nullptr, "streams");
    const int status = RunCli(static_cast<int>(argv.size()), argv.data(), in, out, err);
    std::fclose(in);
    std::fclose(out);
    std::fclose(err);
    const std::string errors(errText, errSize);
    std::free(outText);
    std::free(errText);
    FUZZ_CHECK(status >= 0 && status <= 2, "exit status " + std::to_string(status));
    FUZZ_CHECK(errors.empty() || errors.back() == '\n', "last message line ends");
    for (std::size_t start = 0; start < errors.size();) {
        const std::size_t end = errors.find('\n', start);
        const std::string_view line = std::string_view(errors).substr(start, end - start);
        FUZZ_CHECK(line.size() <= kLongestErrorLine,
                   "message of " + std::to_string(line.size()) + " bytes");
        FUZZ_CHECK(IsSafeMessage(line), "raw in " + FuzzEscaped(line));
        start = end + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    FuzzCommandLine(provider);
    return 0;
}
