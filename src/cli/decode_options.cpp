#include "cli/decode_options.h"

#include <span>
#include <vector>

#include "convert/named_pages.h"

namespace tavrel::cli {

namespace {

// The choices' names in the order of their enumerations.
static_assert(std::size(kEncodingNames) == static_cast<std::size_t>(convert::Charset::kAscii) + 1);
static_assert(std::size(kFloatNames) == static_cast<std::size_t>(convert::FloatFormat::kIeee) + 1);
static_assert(std::size(kTrimNames) == static_cast<std::size_t>(convert::Trim::kNone) + 1);

// The pages data is written in: every EBCDIC page but the dialog's own table.
std::span<const std::string_view> RealPages() {
    return convert::PageNames(convert::PageFamily::ebcdic).subspan(1);
}

}  // namespace

void DeclareDecodeOptions(DeclaredOptions& declared, DecodeChoices& choices,
                          std::string_view encodingDefault) {
    declared.Choice("--encoding", choices.encoding, "CHARSET", kEncodingNames,
                    "Text and zoned digits: " + NameList(kEncodingNames, " or ") + " (default " +
                        std::string(encodingDefault) + ")");
    declared.Choice("--ebcdic-cp", choices.ebcdicPage, "PAGE", RealPages(),
                    ChoicesHelp("EBCDIC code page of the text", RealPages(), choices.ebcdicPage));
    declared.Choice("--float", choices.floatFormat, "FORMAT", kFloatNames,
                    ChoicesHelp("COMP-1 and COMP-2 format", kFloatNames, choices.floatFormat));
    declared.Choice(
        "--endian", choices.endian, "ORDER", kEndianNames,
        ChoicesHelp("Byte order of COMP-5 and IEEE floats", kEndianNames, choices.endian));
    declared.Choice("--trim", choices.trim, "ENDS", kTrimNames,
                    ChoicesHelp("Spaces and NULs removed from text", kTrimNames, choices.trim));
}

std::optional<std::string> ResolveDecode(const DecodeChoices& choices, convert::Charset charset,
                                         convert::DecodeOptions& decode) {
    if (choices.encoding.empty()) {
        decode.charset = charset;
    } else {
        const auto index = IndexOf(kEncodingNames, choices.encoding);
        if (!index) {
            return Unknown("encoding", choices.encoding, "--encoding", kEncodingNames);
        }
        decode.charset = static_cast<convert::Charset>(*index);
    }
    const convert::PageChoice page =
        convert::FindCodePage(convert::PageFamily::ebcdic, choices.ebcdicPage);
    if (!page.known || page.page == nullptr) {
        const std::vector<std::string_view> real(RealPages().begin(), RealPages().end());
        return Unknown("code page", choices.ebcdicPage, "--ebcdic-cp", real);
    }
    decode.ebcdicPage = page.page;
    const auto floats = IndexOf(kFloatNames, choices.floatFormat);
    if (!floats) {
        return Unknown("float format", choices.floatFormat, "--float", kFloatNames);
    }
    decode.floatFormat = static_cast<convert::FloatFormat>(*floats);
    const std::optional<Endian> endian = EndianNamed(choices.endian);
    if (!endian) {
        return Unknown("byte order", choices.endian, "--endian", kEndianNames);
    }
    decode.nativeOrder =
        *endian == Endian::kBig ? convert::ByteOrder::kBig : convert::ByteOrder::kLittle;
    const auto trim = IndexOf(kTrimNames, choices.trim);
    if (!trim) {
        return Unknown("trim", choices.trim, "--trim", kTrimNames);
    }
    decode.trim = static_cast<convert::Trim>(*trim);
    return std::nullopt;
}

}  // namespace tavrel::cli
