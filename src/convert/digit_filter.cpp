#include "convert/digit_filter.h"

#include "convert/cint64_text.h"

bool IsDigitOf(char c, int radix) {
    // Bytes above 0x7F must not be taken for digits, whatever the signedness of char.
    const auto u = static_cast<unsigned char>(c);
    const bool decimal = u >= '0' && u <= '9';
    switch (radix) {
        case 2:
            return u == '0' || u == '1';
        case 8:
            return u >= '0' && u <= '7';
        case 10:
            return decimal;
        case 16:
            return decimal || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
        default:
            return false;
    }
}

bool FilterDigits(CString& field, int radix) {
    CInt64Text kept;
    bool any = false;
    for (const char c : field) {
        if (IsDigitOf(c, radix)) {
            kept.push_back(c);
            any = true;
        }
    }
    field = kept;
    return any;
}
