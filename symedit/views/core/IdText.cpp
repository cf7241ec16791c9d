/*
 * Converts identifier texts between the editing form and the shown form. A text is rejected before
 * anything is written to it, so a false result leaves the caller's string untouched.
 */
#include "symedit/views/core/IdText.h"

namespace symedit {

namespace {

int leastDigits(int mode, int field, bool extended, bool treeNode)
{
    switch (field) {
    case 5:
    case 6: return extended ? 8 : mode == 0 ? 1 : 3;
    case 80: return treeNode ? 8 : mode == 0 ? 1 : 3;
    case 103:
    case 109: return 4;
    case 106:
    case 107:
    case 110: return 2;
    default: return mode == 0 ? 1 : 3;
    }
}

} // namespace

bool ConvertIdText(QString &text, int mode, int field, bool extended, bool treeNode)
{
    const bool hasH = text.contains(QLatin1Char('h'), Qt::CaseInsensitive);
    // Mode 0 needs an "h" and other modes need none, so a text already in the wanted form is left
    // alone.
    if ((mode == 0) != hasH)
        return false;
    const QString digits = mode == 0 ? QString(text).remove(QLatin1Char('h'), Qt::CaseInsensitive).trimmed() : text.trimmed();
    bool ok = false;
    const qlonglong value = digits.toLongLong(&ok, 16);
    if (!ok || digits.isEmpty() || value < 0)
        return false;
    // For field 5 in mode 1, "7F" becomes "07Fh", while "800" is 2048, counts as extended and
    // becomes "00000800h".
    const int least = leastDigits(mode, field, extended || value > 2047, treeNode);
    QString out = QString::number(value, 16).toUpper().rightJustified(least, u'0');
    if (mode == 1)
        out += u'h';
    text = out;
    return true;
}

} // namespace symedit
