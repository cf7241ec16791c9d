/*
 * Reads the text editor's face, size and colours from the registry. It starts from the built-in
 * style and replaces a value only when the stored one has the expected type and is usable, so a
 * missing key or an odd entry costs no more than that one setting.
 */
#include "symedit/ui/SymbolTextStyle.h"

#include "common/controls/ZentColors.h"
#include "platform/registry/Registry.h"

namespace symedit {

namespace {

const QString kTextEditorKey =
    QStringLiteral("\\Software\\Zent\\Veltrix\\6.0\\FontsAndColors\\{80FDDCF6-A897-4A13-8893-1450FCB1754F}");

} // namespace

TSymbolTextStyle TSymbolTextStyle::Read()
{
    TSymbolTextStyle style;
    TRegistry reg(KEY_READ);
    // If this key does not open, the colours are still tried below with a registry object of their
    // own.
    if (reg.OpenKeyReadOnly(kTextEditorKey)) {
        if (reg.GetDataType(QStringLiteral("FontFace")) == TRegDataType::rdString)
            if (const QString face = reg.ReadString(QStringLiteral("FontFace")); !face.isEmpty())
                style.Face = face;
        // A size outside 4 to 72 is ignored: a stored 0 or 200 leaves the built-in 10.
        if (reg.GetDataType(QStringLiteral("FontSize")) == TRegDataType::rdInteger)
            if (const int size = reg.ReadInteger(QStringLiteral("FontSize")); size >= 4 && size <= 72)
                style.Size = size;
    }
    TRegistry colors(KEY_READ);
    if (!colors.OpenKeyReadOnly(kTextEditorKey + QStringLiteral("\\ForeColors")))
        return style;
    // A colour left to its default ("none", "default" or a system colour) keeps the built-in one.
    for (const char *item : {"text", "keyword", "comment", "symbol", "section", "string", "operator"}) {
        // The name serves both as the registry value and as the key in Fore, so it must match what
        // callers pass to ColorOf.
        const QString id = QLatin1String(item);
        if (colors.GetDataType(id) != TRegDataType::rdInteger)
            continue;
        const TColor c = TColor(colors.ReadInteger(id));
        if (c == ZentColors::clNone || c == ZentColors::clDefault || ZentColors::IsSystemColor(c))
            continue;
        style.Fore.insert(id, ZentColors::ToQColor(c));
    }
    return style;
}

} // namespace symedit
