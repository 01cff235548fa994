#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/declared_options.h"
#include "cli/names.h"
#include "convert/field_spec.h"

namespace tavrel::cli {

// How the bytes of a field are decoded, as typed on the command line of `field` or `records`.
struct DecodeChoices {
    std::string encoding;  // empty: the command's own default
    std::string ebcdicPage = "037";
    std::string floatFormat{kFloatNames[0]};
    std::string endian{kEndianNames[0]};
    std::string trim{kTrimNames[0]};
};

// Declares --encoding, --ebcdic-cp, --float, --endian and --trim, read into choices;
// encodingDefault is what the help says an absent --encoding means.
void DeclareDecodeOptions(DeclaredOptions& declared, DecodeChoices& choices,
                          std::string_view encodingDefault);

// The decode options the names give, charset when --encoding was not given, or why they do not
// go.
std::optional<std::string> ResolveDecode(const DecodeChoices& choices, convert::Charset charset,
                                         convert::DecodeOptions& decode);

}  // namespace tavrel::cli
