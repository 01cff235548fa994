#include "platform/ansi_text.h"

#include "convert/code_page.h"

namespace {

bool IsPlainAscii(const QString& text) {
    for (QChar c : text) {
        if (c.unicode() >= 0x80) {
            return false;
        }
    }
    return true;
}

}  // namespace

QString AnsiToQString(std::string_view ansi) {
    QString text(static_cast<qsizetype>(ansi.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (char c : ansi) {
        *out++ = QChar(AnsiToUnicode(static_cast<unsigned char>(c)));
    }
    return text;
}

unsigned char BestFitAnsi(char32_t codePoint) {
    if (int exact = UnicodeToAnsi(codePoint); exact >= 0) {
        return static_cast<unsigned char>(exact);
    }
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return '?';
    }
    const char32_t one[1] = {codePoint};
    const QString decomposed = QString::fromUcs4(one, 1).normalized(QString::NormalizationForm_KD);
    QString base;
    for (QChar c : decomposed) {
        if (!c.isMark()) {
            base.append(c);
        }
    }
    if (base.size() == 1) {
        if (int fit = UnicodeToAnsi(base.at(0).unicode()); fit >= 0) {
            return static_cast<unsigned char>(fit);
        }
    }
    return '?';
}

CString QStringToAnsi(const QString& text) {
    CString ansi;
    ansi.reserve(static_cast<std::size_t>(text.size()));
    if (IsPlainAscii(text)) {
        for (QChar c : text) {
            ansi.push_back(static_cast<char>(c.unicode()));
        }
        return ansi;
    }
    // Composed form first, so that a letter typed with a combining accent stays one byte.
    const QString composed = text.normalized(QString::NormalizationForm_C);
    for (qsizetype i = 0; i < composed.size(); ++i) {
        char32_t cp = composed.at(i).unicode();
        if (QChar::isHighSurrogate(cp) && i + 1 < composed.size() &&
            composed.at(i + 1).isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(composed.at(i), composed.at(i + 1));
            ++i;
        }
        ansi.push_back(static_cast<char>(BestFitAnsi(cp)));
    }
    return ansi;
}

QString FitToAnsi(const QString& text) {
    if (IsPlainAscii(text)) {
        return text;
    }
    return AnsiToQString(QStringToAnsi(text));
}
