#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "cli/shown.h"
#include "convert/char_views.h"
#include "convert/code_page.h"
#include "convert/decimal.h"
#include "convert/decimal_fields.h"
#include "convert/named_pages.h"
#include "convert/numeric_groups.h"
#include "convert/safe_text.h"
#include "convert/utf8.h"

using namespace tavrel::convert;
using namespace tavrel::cli;

namespace {

using tavrel::cli::Reading;
using tavrel::cli::ViewPages;

std::string Text(const ShownGroups& groups, Key key, const ShownValue& shown,
                 TextForm form = TextForm::kText) {
    std::string text(kGroupRoom, '\0');
    char* const end = groups.Write(text.data(), key, shown, form);
    if (end == nullptr) {
        return "(none)";
    }
    text.resize(static_cast<std::size_t>(end - text.data()));
    return text;
}

template <std::size_t N>
std::string Joined(const std::array<CString, N>& fields, bool reversed) {
    std::string text;
    for (std::size_t n = 0; n < N; ++n) {
        text += (n > 0 ? " " : "") + fields[reversed ? N - 1 - n : n];
    }
    return text;
}

// Windows-1252 text as a terminal gets it: every control code one visible character.
std::string Visible(const CString& ansi) {
    std::string text;
    for (const char c : ansi) {
        AppendCodePoint(text, VisibleCodePoint(AnsiToUnicode(static_cast<std::uint8_t>(c))));
    }
    return text;
}

const CodePage* Page(PageFamily family, std::string_view name) {
    const PageChoice choice = FindCodePage(family, name);
    EXPECT_TRUE(choice.known && choice.page != nullptr) << name;
    return choice.page;
}

// The groups are written from per-byte tables; with the dialog's tables every value in every
// mode and sign must come out as the shared show operations give it for the whole value.
TEST(ShownGroups, EqualTheSharedShowOperationsForTheWholeValue) {
    const ShownGroups groups;
    std::mt19937_64 random(5);
    std::vector<std::uint64_t> values = {0,
                                         1,
                                         0x0D,
                                         0x25,
                                         0x7F,
                                         0x81,
                                         0x9D,
                                         0xFF,
                                         0x0101010101010101,
                                         ~std::uint64_t{0},
                                         0x8000000000000000};
    for (int n = 0; n < 2000; ++n) {
        values.push_back(random() >> (random() % 64));
    }
    for (const std::uint64_t value : values) {
        for (const DecMode mode : kAllModes) {
            for (const DecSign sign : kAllSigns) {
                SCOPED_TRACE(testing::Message() << std::hex << value << " mode " << ModeIndex(mode)
                                                << " sign " << SignIndex(sign));
                const ShownValue shown{value, sign, mode};
                DecSign decSign = sign;
                const auto dec = DecFields(value, decSign);
                std::string hex = Joined(HexFields(value), true);
                for (char& c : hex) {
                    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                }
                const EbcdicView ebcdic = EbcdicFromValue(value, mode);
                ASSERT_EQ(Text(groups, Key::kBin, shown), Joined(BinFields(value), true));
                ASSERT_EQ(Text(groups, Key::kOctBytes, shown), Joined(OctByteFields(value), true));
                ASSERT_EQ(Text(groups, Key::kOct, shown), Joined(OctFields(value), true));
                ASSERT_EQ(Text(groups, Key::kDec, shown), Joined(dec, true));
                ASSERT_EQ(ShownGroups::ShownSign(shown), decSign);
                ASSERT_EQ(Text(groups, Key::kHex, shown), hex);
                ASSERT_EQ(Text(groups, Key::kAnsi, shown), Visible(CharField(value, false)));
                ASSERT_EQ(Text(groups, Key::kOem, shown), Visible(CharField(value, true)));
                ASSERT_EQ(Text(groups, Key::kAnsiInfo, shown),
                          Visible(AnsiInfo(static_cast<std::uint8_t>(value))));
                ASSERT_EQ(Text(groups, Key::kEbcdic, shown), Visible(ebcdic.text));
                ASSERT_EQ(Text(groups, Key::kEbcdicInfo, shown), Visible(ebcdic.info));
            }
        }
    }
}

// A value whose bytes look like a decimal field of some kind, with a fault now and then: the
// cases the quick checks before the full reading must get right.
std::uint64_t FieldLike(std::mt19937_64& random) {
    const auto pick = [&random](unsigned n) { return static_cast<unsigned>(random() % n); };
    std::uint64_t value = 0;
    const unsigned bytes = 1 + pick(8);
    switch (pick(4)) {
        case 0:  // packed: digit nibbles and a sign nibble
            for (unsigned n = 0; n < 2 * bytes - 1; ++n) {
                value = value << 4 | (pick(12) == 0 ? 10 + pick(6) : pick(10));
            }
            value = value << 4 | pick(16);
            break;
        case 1:  // zoned EBCDIC: F0-F9, the last byte in any zone
            for (unsigned n = 0; n + 1 < bytes; ++n) {
                value = value << 8 | (pick(12) == 0 ? pick(256) : 0xF0 + pick(10));
            }
            value = value << 8 | (pick(16) << 4 | pick(12));
            break;
        case 2: {  // zoned ASCII: 30-39, the last byte signed or overpunched
            constexpr char kLast[] = "0123456789pqrstuvwxy{}ABCIJKRS ";
            for (unsigned n = 0; n + 1 < bytes; ++n) {
                value = value << 8 | (pick(12) == 0 ? pick(256) : 0x30 + pick(10));
            }
            value = value << 8 | static_cast<unsigned char>(kLast[pick(sizeof kLast - 1)]);
            break;
        }
        default:
            value = random() >> pick(64);
    }
    return value;
}

// What each decimal reading shows must be the whole value read as that field: the per-byte
// tables and the quick checks before the reading may not change a single answer.
TEST(ShownGroups, DecimalReadingsAreTheWholeValueRead) {
    const ShownGroups groups;
    std::mt19937_64 random(21);
    for (int n = 0; n < 20000; ++n) {
        const std::uint64_t value = n < 64 ? std::uint64_t{1} << n : FieldLike(random);
        const DecSign sign = kAllSigns[random() % kAllSigns.size()];
        const DecMode mode = kAllModes[random() % kAllModes.size()];
        for (std::size_t k = 0; k < std::size(kKeyNames); ++k) {
            const auto key = static_cast<Key>(k);
            const std::optional<DecimalField> field = FieldOf(key);
            if (!field) {
                continue;
            }
            const FieldNumber number = ReadField(*field, value);
            const std::string whole =
                number.Ok() ? std::string(FormatNumber(number.negative, number.magnitude).View())
                            : "(none)";
            ASSERT_EQ(Text(groups, key, ShownValue{value, sign, mode}), whole)
                << std::hex << value << " " << kKeyNames[k];
        }
    }
}

// Views under a real page show its true characters; byte 0's description follows the page.
TEST(ShownGroups, ViewsUnderARealPage) {
    const struct {
        std::string_view ebcdic;
        std::string_view oem;
        std::uint64_t value;
        DecMode mode;
        Key key;
        std::string text;
    } cases[] = {
        {"037", "dialog", 0xC1, DecMode::kBinary, Key::kEbcdic, "␀␀␀␀␀␀␀A"},
        {"037", "dialog", 0xC1, DecMode::kBinary, Key::kEbcdicInfo, "character 'A'"},
        {"037", "dialog", 0xBABB, DecMode::kBinary, Key::kEbcdic, "␀␀␀␀␀␀[]"},
        {"1047", "dialog", 0xADBD, DecMode::kBinary, Key::kEbcdic, "␀␀␀␀␀␀[]"},
        {"273", "dialog", 0x4A5AC0, DecMode::kBinary, Key::kEbcdic, "␀␀␀␀␀ÄÜä"},
        {"273", "dialog", 0x5A, DecMode::kBinary, Key::kEbcdicInfo, "character 'Ü'"},
        // A C1 control code of the page: one visible character, its name as the description.
        {"037", "dialog", 0x15, DecMode::kBinary, Key::kEbcdic, "␀␀␀␀␀␀␀\u2426"},
        {"037", "dialog", 0x15, DecMode::kBinary, Key::kEbcdicInfo, "NEL - Next Line"},
        // Decimal mode EBCDIC sets the zones whatever the page.
        {"037", "dialog", 0x0102, DecMode::kEbcdic, Key::kEbcdic, "00000012"},
        {"037", "dialog", 0x0102, DecMode::kEbcdic, Key::kEbcdicInfo, "character '2'"},
        {"dialog", "850", 0xC9CDBB, DecMode::kBinary, Key::kOem, "␀␀␀␀␀╔═╗"},
        {"dialog", "850", 0xB3, DecMode::kBinary, Key::kOem, "␀␀␀␀␀␀␀│"},
        {"dialog", "866", 0x80E0, DecMode::kBinary, Key::kOem, "␀␀␀␀␀␀Ар"},
        {"dialog", "437", 0xB0DB, DecMode::kBinary, Key::kOem, "␀␀␀␀␀␀░█"},
        // The pages leave the other views as the dialog shows them.
        {"037", "850", 0x41, DecMode::kBinary, Key::kAnsi, "ØØØØØØØA"},
        {"037", "850", 0x41, DecMode::kBinary, Key::kAnsiInfo, "character 'A'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ebcdic << "/" << c.oem << " " << std::hex << c.value);
        const ViewPages pages{c.ebcdic == "dialog" ? nullptr : Page(PageFamily::ebcdic, c.ebcdic),
                              c.oem == "dialog" ? nullptr : Page(PageFamily::oem, c.oem)};
        const ShownGroups groups(pages);
        EXPECT_EQ(Text(groups, c.key, ShownValue{c.value, DecSign::kUnsigned, c.mode}), c.text);
    }
}

// No C0, DEL or C1 code reaches text output raw, in any view under any page; JSON escapes them.
TEST(ShownGroups, NoControlCodeLeavesRaw) {
    std::vector<ViewPages> pageSets = {ViewPages{}};
    for (const CodePage& page : CodePages()) {
        pageSets.push_back(page.family == PageFamily::ebcdic ? ViewPages{&page, nullptr}
                                                             : ViewPages{nullptr, &page});
    }
    for (const ViewPages& pages : pageSets) {
        const ShownGroups groups(pages);
        for (std::uint64_t b = 0; b < 256; ++b) {
            for (const DecMode mode : {DecMode::kBinary, DecMode::kEbcdic}) {
                // The byte inside the views and as byte 0.
                const ShownValue shown{b << 8 | b, DecSign::kUnsigned, mode};
                for (const Key key :
                     {Key::kAnsi, Key::kOem, Key::kEbcdic, Key::kAnsiInfo, Key::kEbcdicInfo}) {
                    for (const TextForm form : {TextForm::kText, TextForm::kJson}) {
                        const std::string text = Text(groups, key, shown, form);
                        for (std::size_t i = 0; i < text.size();) {
                            char32_t c = 0;
                            const std::size_t n = DecodeUtf8(text, i, c);
                            ASSERT_NE(n, 0U) << "malformed UTF-8 for byte " << b;
                            ASSERT_FALSE(c < 0x20 || (c >= 0x7F && c <= 0x9F))
                                << "U+" << std::hex << std::uint32_t{c} << " raw for byte " << b
                                << " key " << kKeyNames[static_cast<std::size_t>(key)];
                            i += n;
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
