// Writes the ANSI (Windows-1252) / OEM (code page 850) tables and the ANSI/Unicode mapping as
// C++ source, so that the program does no code-page work when it starts.
// Usage: tavrel_gen_code_pages OUTPUT.inc

#include <iconv.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

namespace {

// iconv_open's documented failure value.
const iconv_t kIconvFailed = reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr)

constexpr const char* kAnsi = "CP1252";
constexpr const char* kOem = "CP850";

// The output of iconv for one input byte, or nothing when iconv refuses it.
std::optional<std::string> Convert(const char* to, const char* from, unsigned char byte) {
    iconv_t cd = iconv_open(to, from);
    if (cd == kIconvFailed) {
        return std::nullopt;
    }
    char in[1] = {static_cast<char>(byte)};
    char out[32] = {};
    char* inPtr = in;
    char* outPtr = out;
    std::size_t inLeft = sizeof in;
    std::size_t outLeft = sizeof out;
    const bool converted =
        iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) &&
        iconv(cd, nullptr, nullptr, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
    iconv_close(cd);
    if (!converted || inLeft != 0) {
        return std::nullopt;
    }
    return std::string(out, static_cast<std::size_t>(outPtr - out));
}

bool Available(const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    if (cd == kIconvFailed) {
        return false;
    }
    iconv_close(cd);
    return true;
}

// One code for one code: the exact counterpart where the target has the character, else the
// transliteration when it is a single byte, else '?'. Only 0x80-0xFF can lack a counterpart.
std::array<std::uint8_t, 256> OneForOne(const char* to, const char* from) {
    const std::string translit = std::string(to) + "//TRANSLIT";
    std::array<std::uint8_t, 256> table{};
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        std::optional<std::string> out = Convert(to, from, byte);
        if (!out || out->size() != 1) {
            out = Convert(translit.c_str(), from, byte);
        }
        table[byte] = static_cast<std::uint8_t>(out && out->size() == 1 ? (*out)[0] : '?');
    }
    return table;
}

// Windows-1252 as Unicode; the five bytes it leaves open become the C1 code of the same value.
std::optional<std::array<char16_t, 256>> AnsiUnicode() {
    std::array<char16_t, 256> table{};
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        std::optional<std::string> out = Convert("UTF-32LE", kAnsi, byte);
        if (!out) {
            if (b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D) {
                std::fprintf(stderr, "%s byte 0x%02X has no Unicode character\n", kAnsi, b);
                return std::nullopt;
            }
            table[byte] = byte;
            continue;
        }
        if (out->size() != 4 || (*out)[2] != 0 || (*out)[3] != 0) {
            std::fprintf(stderr, "%s byte 0x%02X is not one BMP character\n", kAnsi, b);
            return std::nullopt;
        }
        table[byte] = static_cast<char16_t>(static_cast<unsigned char>((*out)[0]) |
                                            (static_cast<unsigned char>((*out)[1]) << 8));
    }
    return table;
}

template <typename T>
void WriteTable(std::FILE* f, const char* type, const char* name, const std::array<T, 256>& t,
                const char* format) {
    std::fprintf(f, "inline constexpr std::array<%s, 256> %s = {\n", type, name);
    for (std::size_t row = 0; row < 256; row += 16) {
        std::fputs("   ", f);
        for (std::size_t col = 0; col < 16; ++col) {
            std::fputc(' ', f);
            std::fprintf(f, format, static_cast<unsigned>(t[row + col]));
            std::fputc(',', f);
        }
        std::fputc('\n', f);
    }
    std::fputs("};\n\n", f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    // Transliteration follows the locale; the "C" locale keeps the tables the same everywhere.
    std::setlocale(LC_ALL, "C");
    // Without this check a missing converter would pass for a table full of '?'.
    const std::pair<const char*, const char*> needed[] = {
        {kOem, kAnsi}, {kAnsi, kOem}, {"UTF-32LE", kAnsi}};
    for (const auto& [to, from] : needed) {
        if (!Available(to, from)) {
            std::fprintf(stderr, "iconv cannot convert %s to %s\n", from, to);
            return 1;
        }
    }

    const std::array<std::uint8_t, 256> ansiToOem = OneForOne(kOem, kAnsi);
    const std::array<std::uint8_t, 256> oemToAnsi = OneForOne(kAnsi, kOem);
    const std::optional<std::array<char16_t, 256>> unicode = AnsiUnicode();
    if (!unicode) {
        return 1;
    }

    // What the views rely on: ASCII stays put, and the OEM zero placeholder shows as Ø.
    for (int b = 0; b < 0x80; ++b) {
        if (ansiToOem[b] != b || oemToAnsi[b] != b) {
            std::fprintf(stderr, "ASCII byte 0x%02X does not map to itself\n", b);
            return 1;
        }
    }
    if (oemToAnsi[0x9D] != 0xD8 || ansiToOem[0xD8] != 0x9D) {
        std::fprintf(stderr, "OEM 0x9D and ANSI 0xD8 are not the same character\n");
        return 1;
    }

    std::array<std::pair<char16_t, std::uint8_t>, 256> sorted{};
    for (std::size_t b = 0; b < 256; ++b) {
        sorted[b] = {(*unicode)[b], static_cast<std::uint8_t>(b)};
    }
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
            return a.first == b.first;
        }) != sorted.end()) {
        std::fprintf(stderr, "two ANSI bytes share a Unicode character\n");
        return 1;
    }
    std::array<char16_t, 256> sortedCodes{};
    std::array<std::uint8_t, 256> sortedBytes{};
    for (std::size_t i = 0; i < 256; ++i) {
        sortedCodes[i] = sorted[i].first;
        sortedBytes[i] = sorted[i].second;
    }

    const std::string path = argv[1];
    const std::string temp = path + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "w");
    if (f == nullptr) {
        std::perror(temp.c_str());
        return 1;
    }
    std::fprintf(
        f, "// Generated by tavrel_gen_code_pages from glibc iconv (%s, %s). Do not edit.\n\n",
        kAnsi, kOem);
    WriteTable(f, "std::uint8_t", "kAnsiToOemTable", ansiToOem, "0x%02X");
    WriteTable(f, "std::uint8_t", "kOemToAnsiTable", oemToAnsi, "0x%02X");
    WriteTable(f, "char16_t", "kAnsiToUnicodeTable", *unicode, "0x%04X");
    WriteTable(f, "char16_t", "kUnicodeSorted", sortedCodes, "0x%04X");
    WriteTable(f, "std::uint8_t", "kAnsiOfUnicodeSorted", sortedBytes, "0x%02X");
    const bool written = std::ferror(f) == 0;
    if (std::fclose(f) != 0 || !written || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::remove(temp.c_str());
        return 1;
    }
    return 0;
}
