#pragma once

// The records the text window and the find and print dialogs exchange by
// reference; both sides lay them out alike.

#include <QString>

#include <cstdint>

enum TFindOption : uint32_t { foMatchCase = 1, foWholeWord = 2, foDirection = 4 };
// A set of TFindOption, in a 4-byte field.
using TFindOptions = uint32_t;

struct TFindStruct
{
    TFindOptions Options = 0;     // which choices the dialog offers
    QString bstrFindText;
    int16_t bMatchCase = 0;       // 16-bit Booleans: true is -1
    int16_t bWholeWord = 0;
    int16_t bSearchUp = 0;
};

struct TPrintStruct
{
    QString strFileName;
    bool bSelection = false;      // in: a selection exists; out: print only it
    int32_t nLeftMargin = 0;
    bool bHeader = false;
    bool bWrapLines = false;
};
