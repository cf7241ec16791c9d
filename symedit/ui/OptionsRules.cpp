/*
 * Turns stored option values into list entries and back, with a fallback for unknown values, and
 * copies a colour table between the model's order and the dialog's order. WorkingColors and
 * StoreWorkingColors are each other's inverse, so a change to one order has to be made in both.
 */
#include "symedit/ui/OptionsRules.h"

#include "symedit/model/SymTypes.h"
#include "symedit/ui/texts/DlgOptionsTexts.h"

namespace symedit::OptionsRules {

int LanguageIndex(int language) { return language == 0 ? 0 : language == 7 ? 2 : 1; }

// 0, 7 and 9 survive the round trip through LanguageIndex; another language shows as entry 1 and
// would come back as 9.
int LanguageFromIndex(int index) { return index == 0 ? 0 : index == 2 ? 7 : 9; }

QStringList DataLengthList(int symbolType)
{
    QStringList list;
    for (int n = 0; n <= 8; ++n)
        list << QString::number(n);
    if (symbolType == stFDStandard || symbolType == stFDExtended)
        for (int n : {12, 16, 20, 24, 32, 48, 64})
            list << QString::number(n);
    return list;
}

int LengthIndex(const QStringList &list, int length)
{
    const int i = int(list.indexOf(QString::number(length)));
    return i >= 0 ? i : int(list.indexOf(QStringLiteral("8")));
}

int LengthOf(const QString &entry)
{
    bool ok = false;
    const int v = entry.toInt(&ok);
    return ok ? v : 8;
}

TCANdbOptions CANdbOptionsFor(bool registered, int major, int minor, int build)
{
    TCANdbOptions o;
    o.registered = registered;
    if (!registered)
        return o;
    if (major >= 4 || (major == 3 && minor > 0)) {
        o.optimizeEnums = o.assignMuxVtNames = true;
    } else if (major == 3 && minor == 0) {
        // For 3.0, build 73 gives optimizeEnums alone and build 74 gives both; a major below 3
        // leaves both off.
        o.optimizeEnums = build >= 72;
        o.assignMuxVtNames = build >= 74;
    }
    return o;
}

std::vector<TLayoutColor> WorkingColors(const TLayoutColors &model)
{
    const int n = model.Count();
    std::vector<TLayoutColor> w;
    w.reserve(size_t(n));
    // With n = 10, slots 0 to 2 take model entries 9, 8 and 7, and slots 3 to 9 take entries 0 to
    // 6. The model must hold at least three colours.
    for (int k = 1; k <= 3; ++k)
        w.push_back(model.Get(n - k));
    for (int i = 0; i < n - 3; ++i)
        w.push_back(model.Get(i));
    return w;
}

void StoreWorkingColors(const std::vector<TLayoutColor> &working, TLayoutColors &model)
{
    const int n = model.Count();
    // A table of another size is dropped whole, as the indexes below are computed from the model's
    // count.
    if (int(working.size()) != n)
        return;
    for (int k = 1; k <= 3; ++k)
        model.Set(n - k, working[size_t(k - 1)]);
    for (int i = 0; i < n - 3; ++i)
        model.Set(i, working[size_t(i + 3)]);
}

QStringList ColorWarnings(const std::vector<TLayoutColor> &working, int slot, const QStringList &captions)
{
    QStringList lines;
    if (slot < 0 || slot >= int(working.size()))
        return lines;
    for (int i = 0; i < int(working.size()); ++i)
        if (i != slot && working[size_t(i)] == working[size_t(slot)])
            lines << ZentFormat(DlgOptions_Label_AlreadyAssigned, {captions.value(i)});
    return lines;
}

} // namespace symedit::OptionsRules
