#pragma once
// The fonts and colours of the symbol file's text in the printout and the error dialog: those
// of the main program's "Text Editor" element, read from its settings, else the built-in
// face (Courier New 10) and colours.

#include <QColor>
#include <QHash>
#include <QString>

namespace symedit {

struct TSymbolTextStyle
{
    QString Face = QStringLiteral("Courier New");
    int Size = 10;
    QHash<QString, QColor> Fore;   // by display item ("text", "keyword", "comment", ...): set ones only

    // The colour of a display item; the fallback where none is set.
    QColor ColorOf(const QString &item, const QColor &fallback) const { return Fore.value(item, fallback); }
    // The settings below "Software\Zent\Veltrix\6.0\FontsAndColors\" of the text editor's kind.
    static TSymbolTextStyle Read();
};

} // namespace symedit
