// Every field kind over any bytes, with any spec within the bounds a copybook gives: a value or
// null, never a crash; numbers in JSON's number syntax, text in UTF-8; and what was read writes
// back to bytes of the field's width that read as the same value.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <vector>

#include "convert/field_spec.h"
#include "convert/utf8.h"
#include "fuzz_check.h"

namespace {

using namespace tavrel::convert;

// JSON's number: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool JsonNumber(const std::string& s) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            ++i;
        }
        return i - start;
    };
    if (i < s.size() && s[i] == '-') {
        ++i;
    }
    if (i < s.size() && s[i] == '0') {
        ++i;
    } else if (digits() == 0) {
        return false;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        if (digits() == 0) {
            return false;
        }
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            ++i;
        }
        if (digits() == 0) {
            return false;
        }
    }
    return i == s.size();
}

bool Utf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        char32_t c = 0;
        const std::size_t n = DecodeUtf8(s, i, c);
        if (n == 0) {
            return false;
        }
        i += n;
    }
    return true;
}

// Picture symbols, the likelier ones more than once; C and D are CR and DB.
constexpr char kPictureSymbols[] = "9999ZZ**++--$$..,,BB00//VSCD";

FieldSpec SpecFrom(FuzzedDataProvider& in) {
    FieldSpec spec;
    spec.usage = static_cast<Usage>(in.ConsumeIntegralInRange<int>(0, 7));
    spec.digits = in.ConsumeIntegralInRange<std::uint8_t>(0, 40);
    spec.scale = in.ConsumeIntegralInRange<int>(-40, 60);
    spec.isSigned = in.ConsumeBool();
    spec.signPlace = in.ConsumeBool() ? SignPlace::kLeading : SignPlace::kTrailing;
    spec.signSeparate = in.ConsumeBool();
    spec.length = in.ConsumeIntegralInRange<std::size_t>(0, 300);
    if (spec.usage == Usage::kEdited) {
        const std::size_t size = in.ConsumeIntegralInRange<std::size_t>(0, 40);
        for (std::size_t i = 0; i < size; ++i) {
            const char symbol = kPictureSymbols[in.ConsumeIntegralInRange<std::size_t>(
                0, sizeof kPictureSymbols - 2)];
            spec.picture.push_back({symbol, in.ConsumeIntegralInRange<std::uint32_t>(1, 12)});
        }
    }
    return spec;
}

DecodeOptions OptionsFrom(FuzzedDataProvider& in) {
    DecodeOptions options;
    options.charset = in.ConsumeBool() ? Charset::kAscii : Charset::kEbcdic;
    // An EBCDIC page, as the options promise, or none for 037.
    std::vector<const CodePage*> pages{nullptr};
    for (const CodePage& page : CodePages()) {
        if (page.family == PageFamily::ebcdic) {
            pages.push_back(&page);
        }
    }
    options.ebcdicPage = pages[in.ConsumeIntegralInRange<std::size_t>(0, pages.size() - 1)];
    options.floatFormat = in.ConsumeBool() ? FloatFormat::kIeee : FloatFormat::kIbmHex;
    options.nativeOrder = in.ConsumeBool() ? ByteOrder::kLittle : ByteOrder::kBig;
    options.trim = static_cast<Trim>(in.ConsumeIntegralInRange<int>(0, 3));
    return options;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const FieldSpec spec = SpecFrom(in);
    const DecodeOptions options = OptionsFrom(in);
    // Exactly the field's bytes, in a buffer of their own so that reading past them is caught.
    std::vector<std::uint8_t> bytes = in.ConsumeBytes<std::uint8_t>(spec.length);
    bytes.resize(spec.length, 0x40);
    std::string out = "prefix";
    const Decoded decoded = DecodeField(spec, bytes.data(), options, out);
    const std::string what = "usage " + std::to_string(static_cast<int>(spec.usage)) + " length " +
                             std::to_string(spec.length) + " charset " +
                             std::to_string(static_cast<int>(options.charset)) + " trim " +
                             std::to_string(static_cast<int>(options.trim)) + " value " +
                             FuzzEscaped(out);
    FUZZ_CHECK(out.compare(0, 6, "prefix") == 0, what);
    const std::string value = out.substr(6);
    switch (decoded.kind) {
        case ValueKind::kNull:
            FUZZ_CHECK(value.empty() && !decoded.why.empty() && decoded.place <= spec.length, what);
            break;
        case ValueKind::kNumber:
            FUZZ_CHECK(JsonNumber(value), what);
            break;
        case ValueKind::kText:
            FUZZ_CHECK(Utf8(value) && spec.usage == Usage::kText, what);
            break;
    }
    // Whatever was read writes back as wide as the field, and (edited pictures aside, whose
    // writing follows the picture and not the text read) reads back the same.
    std::string written = "prefix";
    const Encoded encoded = EncodeField(spec, value, options, written);
    if (!encoded.ok) {
        FUZZ_CHECK(written == "prefix" && !encoded.why.empty(), what);
    } else {
        FUZZ_CHECK(written.size() == 6 + spec.length, what);
        if (decoded.kind != ValueKind::kNull && spec.usage != Usage::kEdited) {
            std::string again;
            const auto* back = reinterpret_cast<const std::uint8_t*>(written.data() + 6);
            const Decoded reread = DecodeField(spec, back, options, again);
            // Text kept with its right end gets back the spaces it was padded with.
            const bool padded = spec.usage == Usage::kText &&
                                (options.trim == Trim::kLeft || options.trim == Trim::kNone);
            if (padded && again.size() > value.size() &&
                again.find_first_not_of(' ', value.size()) == std::string::npos) {
                again.resize(value.size());
            }
            FUZZ_CHECK(
                reread.kind == decoded.kind && again == value,
                what + " wrote back as " + FuzzEscaped(written) + " read " + FuzzEscaped(again));
        }
    }
    // Any text as a value: a refusal or the field's width.
    const std::string any = in.ConsumeRemainingBytesAsString();
    std::string anyOut;
    const Encoded anyEncoded = EncodeField(spec, any, options, anyOut);
    FUZZ_CHECK(anyEncoded.ok ? anyOut.size() == spec.length : anyOut.empty(), FuzzEscaped(any));
    return 0;
}
