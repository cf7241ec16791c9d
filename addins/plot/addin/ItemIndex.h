#pragma once
// The item rule of the host's collections, shared by the plotter's
// channels and axes: a 16- or 32-bit integer is a 1-based position, a
// string a name, a reference its text (a non-zero integer text a position,
// else a name); any other type, or a position outside 1..count, is none.

#include "platform/com/Variant.h"

#include <QString>

// The 0-based index, or -1. byName(text) gives the index of a name or -1.
template <class TByName>
int ItemIndexOf(const Variant &index, int count, TByName byName)
{
    int position = 0;
    const VARTYPE type = index.vt();
    if (type == VT_I2 || type == VT_I4) {
        position = index.toInt();
    } else if (type == VT_BSTR) {
        return byName(index.toString());
    } else if (index.isByRef()) {
        const QString text = index.dereferenced().toString();
        bool ok = false;
        const int n = text.toInt(&ok);
        if (!ok || n == 0)
            return byName(text);
        position = n;
    } else {
        return -1;
    }
    return position >= 1 && position <= count ? position - 1 : -1;
}
