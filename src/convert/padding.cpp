#include "convert/padding.h"

CString Padded(std::string_view pad, std::size_t width, std::string_view field) {
    CString joined;
    joined.reserve(pad.size() + field.size());
    joined.append(pad);
    joined.append(field);
    if (joined.size() > width) {
        joined.erase(0, joined.size() - width);
    }
    return joined;
}
