#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// Expected field texts, formatted here rather than by the dialog: byte 7 or the top part first.

inline QString Digits(std::uint64_t number, int base, int width) {
    return QString::number(number, base).toUpper().rightJustified(width, QLatin1Char('0'));
}

inline QStringList BytesOf(std::uint64_t v, int base, int width) {
    QStringList texts;
    for (int n = 7; n >= 0; --n) {
        texts << Digits((v >> (8 * n)) & 0xFF, base, width);
    }
    return texts;
}

inline QStringList BinOf(std::uint64_t v) {
    return BytesOf(v, 2, 8);
}
inline QStringList OctBytesOf(std::uint64_t v) {
    return BytesOf(v, 8, 3);
}

inline QStringList OctOf(std::uint64_t v) {
    return {Digits(v >> 48, 8, 6), Digits((v >> 24) & 0xFFFFFF, 8, 8), Digits(v & 0xFFFFFF, 8, 8)};
}

inline QStringList HexOf(std::uint64_t v) {
    return {Digits(v >> 32, 16, 8), Digits(v & 0xFFFFFFFF, 16, 8)};
}

// Twenty digits as the four decimal fields show them, top first.
inline QStringList Split(const QString& d) {
    return {d.mid(0, 2), d.mid(2, 6), d.mid(8, 6), d.mid(14, 6)};
}

inline QStringList DecOf(std::uint64_t v) {
    return Split(Digits(v, 10, 20));
}
