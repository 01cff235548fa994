#include "convert/edited_field.h"

#include <array>
#include <vector>

#include "convert/decimal_text.h"
#include "convert/sign_nibble.h"
#include "convert/text_field.h"

namespace tavrel::convert {

namespace {

constexpr std::size_t kMaxEditedDigits = 64;

Decoded Null(std::string_view why, std::size_t place) {
    return {ValueKind::kNull, why, place};
}

const CodePage& PageOf(const DecodeOptions& options) {
    return options.ebcdicPage != nullptr ? *options.ebcdicPage : DefaultEbcdicPage();
}

// The ASCII character a byte shows, or 0 when it shows none; page is the EBCDIC page's
// characters, nullptr for ASCII.
char Shown(std::uint8_t byte, const char16_t* page) {
    const char32_t c = page == nullptr ? byte : page[byte];
    return c < 0x80 && c != 0 ? static_cast<char>(c) : '\0';
}

bool Ignored(char c) {
    return c == ' ' || c == ',' || c == '/' || c == '*' || c == '$';
}

// The most symbols an edited picture lays out; the copybook's reader refuses a longer one.
constexpr std::size_t kMostPositions = 256;

// The picture's symbols one a position, as the field's text stands: CR and DB take two (their
// letter twice), S and V one each although they take no byte, which is why positions say
// something of the text only when their count is the field's width.
struct Positions {
    std::array<char, kMostPositions> symbols;
    std::size_t count = 0;  // kMostPositions + 1 when the picture does not fit
};

Positions LaidOut(const std::vector<PictureRun>& runs) {
    Positions laid;
    for (const PictureRun& run : runs) {
        const std::size_t each = run.symbol == 'C' || run.symbol == 'D' ? 2 : 1;
        if (run.count > kMostPositions || laid.count + each * run.count > kMostPositions) {
            laid.count = kMostPositions + 1;
            return laid;
        }
        for (std::size_t n = 0; n < each * run.count; ++n) {
            laid.symbols[laid.count++] = run.symbol;
        }
    }
    return laid;
}

// Whether the picture puts an insertion character at this position: what the data shows there
// (a '0' of 99B00 included) is no digit of the number.
bool Inserted(char symbol) {
    return symbol == '0' || symbol == '/' || symbol == ',' || symbol == 'B';
}

// The byte whose zone carries the sign of a picture with an S and no separate sign (S9(3).99):
// its last digit position, or its first with SIGN LEADING; npos for every other picture.
std::size_t SignCarrier(const FieldSpec& spec, const Positions& laid) {
    if (spec.picture.empty() || spec.picture.front().symbol != 'S' || spec.signSeparate ||
        laid.count > kMostPositions) {
        return std::string::npos;
    }
    std::size_t carrier = std::string::npos;
    std::size_t byte = 0;
    for (std::size_t i = 1; i < laid.count; ++i) {
        const char c = laid.symbols[i];
        if (c == 'V') {
            continue;
        }
        if (c == '9' || c == 'Z' || c == '*') {
            if (spec.signPlace == SignPlace::kTrailing || carrier == std::string::npos) {
                carrier = byte;
            }
        }
        ++byte;
    }
    return carrier < spec.length ? carrier : std::string::npos;
}

}  // namespace

Decoded DecodeEdited(const FieldSpec& spec, const std::uint8_t* bytes, const DecodeOptions& options,
                     std::string& out) {
    std::array<char, 256> text;
    if (spec.length > text.size()) {
        return Null("is no edited field width", 0);
    }
    const char16_t* page =
        options.charset == Charset::kAscii ? nullptr : PageOf(options).toUnicode->data();
    const Positions laid = LaidOut(spec.picture);
    const std::size_t carrier = SignCarrier(spec, laid);
    bool overpunched = false;
    for (std::size_t i = 0; i < spec.length; ++i) {
        if (i == carrier) {
            // The digit is a zoned digit, its zone the sign: not a character of the page.
            const ZonedDigit d = options.charset == Charset::kAscii ? AsciiZonedDigit(bytes[i])
                                                                    : EbcdicZonedDigit(bytes[i]);
            if (!d.digit) {
                return Null("is no digit", i + 1);
            }
            overpunched = d.negative;
            text[i] = static_cast<char>('0' + d.value);
            continue;
        }
        text[i] = Shown(bytes[i], page);
        if (text[i] == '\0') {
            return Null("is no character of an edited number", i + 1);
        }
    }
    std::size_t first = 0;
    std::size_t end = spec.length;
    while (first < end && text[first] == ' ') {
        ++first;
    }
    while (end > first && text[end - 1] == ' ') {
        --end;
    }
    bool negative = false;
    bool signed_ = false;
    if (first < end && (text[first] == '+' || text[first] == '-')) {
        negative = text[first] == '-';
        signed_ = true;
        ++first;
    }
    if (end > first + 1 && ((text[end - 2] == 'C' && text[end - 1] == 'R') ||
                            (text[end - 2] == 'D' && text[end - 1] == 'B'))) {
        if (signed_) {
            return Null("has a second sign", end - 1);
        }
        negative = true;
        end -= 2;
    } else if (end > first && (text[end - 1] == '+' || text[end - 1] == '-')) {
        if (signed_) {
            return Null("has a second sign", end);
        }
        negative = text[end - 1] == '-';
        --end;
    }
    std::array<char, kMaxEditedDigits> digits;
    std::size_t count = 0;
    std::size_t point = 0;
    bool hasPoint = false;
    // A picture of another width than the field's says nothing of its positions.
    const bool positioned = laid.count == spec.length && laid.count > 0;
    for (std::size_t i = first; i < end; ++i) {
        const char c = text[i];
        if (positioned && Inserted(laid.symbols[i])) {
            continue;
        }
        if (c >= '0' && c <= '9') {
            if (count == digits.size()) {
                return Null("has more digits than a number here holds", i + 1);
            }
            digits[count++] = c;
        } else if (c == '.') {
            if (hasPoint) {
                return Null("is a second decimal point", i + 1);
            }
            hasPoint = true;
            point = count;
        } else if (!Ignored(c)) {
            return Null("is no character of an edited number", i + 1);
        }
    }
    if (count == 0) {
        return Null("shows no number", 0);
    }
    if (overpunched) {
        if (signed_) {
            return Null("has a second sign", carrier + 1);
        }
        negative = true;
    }
    const int scale = hasPoint ? static_cast<int>(count - point) : spec.scale;
    AppendScaled(out, negative, {digits.data(), count}, scale);
    return {ValueKind::kNumber, {}, 0};
}

namespace {

// How a picture lays a number out, found once per encoding.
struct Layout {
    char floating = 0;          // '+', '-' or '$' when a run of them floats, else 0
    std::size_t positions = 0;  // digit positions
    std::size_t decimals = 0;   // of them after the point
    bool allSuppressed = true;  // every digit position is 'Z' or '*'
    bool hasSign = false;
    bool checkProtect = false;  // '*' fills instead of spaces
    bool ok = true;             // false when a symbol is none this writer knows
};

Layout LayoutOf(const std::vector<PictureRun>& runs) {
    Layout layout;
    // A symbol that stands at more than one position floats.
    for (const char f : {'+', '-', '$'}) {
        std::size_t count = 0;
        for (const PictureRun& run : runs) {
            count += run.symbol == f ? run.count : 0;
        }
        if (count > 1) {
            layout.floating = f;
            break;
        }
    }
    bool firstFloating = true;
    bool afterPoint = false;
    for (const PictureRun& run : runs) {
        for (std::uint32_t n = 0; n < run.count; ++n) {
            const char c = run.symbol;
            bool digit = false;
            switch (c) {
                case '9':
                    layout.allSuppressed = false;
                    digit = true;
                    break;
                case '*':
                    layout.checkProtect = true;
                    digit = true;
                    break;
                case 'Z':
                    digit = true;
                    break;
                case '.':
                case 'V':
                    afterPoint = true;
                    break;
                case '+':
                case '-':
                    layout.hasSign = true;
                    [[fallthrough]];
                case '$':
                    if (c == layout.floating) {
                        digit = !firstFloating;
                        firstFloating = false;
                    }
                    break;
                case 'C':  // CR
                case 'D':  // DB
                case 'B':
                case 'S':  // S: in the zone of a digit, or a separate byte
                    layout.hasSign = true;
                    break;
                case '0':
                case ',':
                case '/':
                    break;
                default:
                    layout.ok = false;
                    return layout;
            }
            if (digit) {
                ++layout.positions;
                layout.decimals += afterPoint ? 1 : 0;
            }
        }
    }
    return layout;
}

}  // namespace

Encoded EncodeEdited(const FieldSpec& spec, std::string_view value, const DecodeOptions& options,
                     std::string& out) {
    const std::vector<PictureRun>& runs = spec.picture;
    const Layout layout = LayoutOf(runs);
    if (!layout.ok) {
        return {false, "has a picture character this program does not write", 0};
    }
    if (layout.positions == 0 || layout.positions > kMaxFieldDigits) {
        return {false, "has a picture of no number width", 0};
    }
    StoredDigits stored;
    const Encoded read =
        ReadScaledValue(value, static_cast<int>(layout.decimals), layout.positions, stored);
    if (!read.ok) {
        return read;
    }
    if (stored.negative && !layout.hasSign) {
        return {false, "is a negative value for a picture without a sign", 1};
    }
    std::array<char, kMaxFieldDigits> digits;
    const std::size_t pad = layout.positions - stored.count;
    for (std::size_t i = 0; i < layout.positions; ++i) {
        digits[i] = i < pad ? '0' : stored.digits[i - pad];
    }
    const bool negative = stored.negative;
    const bool blankZero = stored.count == 0 && layout.allSuppressed;
    const char fill = layout.checkProtect ? '*' : ' ';
    std::string text;
    text.reserve(spec.length);
    std::size_t next = 0;  // the next digit
    bool significant = false;
    bool firstFloating = true;
    bool placed = false;                   // the floating symbol is written
    std::size_t slot = std::string::npos;  // where the floating symbol goes
    const auto symbol = [&](char c) {
        if (c == '$') {
            return '$';
        }
        if (c == '+') {
            return negative ? '-' : '+';
        }
        return negative ? '-' : ' ';
    };
    const auto place = [&] {
        if (layout.floating != 0 && !placed && slot != std::string::npos) {
            text[slot] = symbol(layout.floating);
            placed = true;
        }
    };
    // Writes what one position of the picture shows.
    const auto write = [&](char c) {
        const bool floatingChar = c == layout.floating && layout.floating != 0;
        if (floatingChar && firstFloating) {
            firstFloating = false;
            slot = text.size();
            text.push_back(' ');
            return;
        }
        if (c == '9' || c == 'Z' || c == '*' || floatingChar) {
            const char d = digits[next++];
            if (!significant && d == '0' && c != '9') {
                if (floatingChar) {
                    slot = text.size();
                }
                text.push_back(c == '*' ? '*' : (floatingChar ? ' ' : fill));
                return;
            }
            place();
            significant = true;
            text.push_back(d);
            return;
        }
        switch (c) {
            case '.':
                place();
                significant = true;
                text.push_back('.');
                break;
            case ',':
            case '0':
            case '/':
            case 'B':
                if (!significant && layout.floating != 0 && !placed && slot != std::string::npos) {
                    slot = text.size();
                    text.push_back(' ');
                } else {
                    text.push_back(significant ? (c == 'B' ? ' ' : c) : fill);
                }
                break;
            case '+':
            case '-':
            case '$':
                text.push_back(symbol(c));
                break;
            case 'C':  // CR
                text.append(negative ? "CR" : "  ");
                break;
            case 'D':  // DB
                text.append(negative ? "DB" : "  ");
                break;
            default:  // 'V', 'S'
                break;
        }
    };
    for (const PictureRun& run : runs) {
        for (std::uint32_t n = 0; n < run.count; ++n) {
            write(run.symbol);
        }
    }
    place();
    if (blankZero) {
        for (char& c : text) {
            c = layout.checkProtect && c != '.' ? '*' : (layout.checkProtect ? '.' : ' ');
        }
    }
    if (!runs.empty() && runs.front().symbol == 'S' && spec.signSeparate) {
        const char sign = negative ? '-' : '+';
        if (spec.signPlace == SignPlace::kLeading) {
            text.insert(text.begin(), sign);
        } else {
            text.push_back(sign);
        }
    }
    if (text.size() != spec.length) {
        return {false, "has a picture whose width is not the field's", 0};
    }
    const std::size_t start = out.size();
    const std::size_t carrier = SignCarrier(spec, LaidOut(runs));
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i == carrier && c >= '0' && c <= '9') {
            const auto digit = static_cast<std::uint8_t>(c - '0');
            const bool ascii = options.charset == Charset::kAscii;
            std::uint8_t zone = ascii ? 0x30 : kPlusNibble << 4;
            if (negative) {
                zone = ascii ? 0x70 : kMinusNibble << 4;
            }
            out.push_back(static_cast<char>(zone | digit));
            continue;
        }
        if (options.charset == Charset::kAscii) {
            out.push_back(c);
            continue;
        }
        const auto byte = PageByte(PageOf(options), static_cast<unsigned char>(c));
        if (!byte) {
            out.resize(start);
            return {false, "has a picture character the code page does not hold", 0};
        }
        out.push_back(static_cast<char>(*byte));
    }
    return {true, {}, 0};
}

}  // namespace tavrel::convert
