// The error of a macro compilation: number (0 = none), text index and length
// of the offending text, the value named in the message (missing value,
// command word) and the formatted text. The index is always inside the text.
#pragma once

#include <QString>

#include <cstdint>

namespace StdMacro {

// A value the symbols refused (a data value of a symbol message): the
// symbols word the reason themselves, and strUser carries their text.
inline constexpr int kSymbolValueError = 41;

struct TMacroErrorInfo {
    int nType = 0;
    uint32_t dwIndex = 0;
    uint32_t dwLength = 0;
    int nLine = 0;
    QString strUser;
    QString strText;

    void Set(int type, uint32_t index, uint32_t length)
    {
        nType = type;
        dwIndex = index;
        dwLength = length;
    }
    void Clear() { *this = TMacroErrorInfo(); }
    bool Ok() const { return nType == 0; }
};

} // namespace StdMacro
