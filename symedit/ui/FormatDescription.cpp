/*
 * Puts the page together as one string: a style block with the background colour, a title, the
 * usable-in line and two lists whose contents PiecesOf picks by an exact match of the version.
 */
#include "symedit/ui/FormatDescription.h"

#include "symedit/model/SymRules.h"
#include "symedit/model/SymTypes.h"
#include "symedit/ui/texts/DlgFileSelectTexts.h"

#include <QStringList>

namespace symedit {

namespace {

QString Text(const TResStringRec &r) { return ZentGetResourceString(r); }

struct TFormatPieces
{
    QString UsableIn;
    QStringList Features, Restrictions;
};

TFormatPieces PiecesOf(int version)
{
    switch (version) {
    case kFormat31:
        return {QStringLiteral("Veltrix 4, 5, 6"), {Text(DlgFileSelect_Html_Keys31)},
                {Text(DlgFileSelect_Html_NoOverlap31), Text(DlgFileSelect_Html_NoSignals), Text(DlgFileSelect_Html_NoVirtual)}};
    case kFormat50:
        return {QStringLiteral("Veltrix 5, 6"), {Text(DlgFileSelect_Html_Virtual50)},
                {Text(DlgFileSelect_Html_NoSignals), Text(DlgFileSelect_Html_NoKeys)}};
    case kFormat60:
        return {QStringLiteral("Veltrix 6"), {Text(DlgFileSelect_Html_Signals60), Text(DlgFileSelect_Html_FdTypes60)},
                {Text(DlgFileSelect_Html_NoVirtual), Text(DlgFileSelect_Html_NoKeys)}};
    default: return {};
    }
}

} // namespace

QString BuildFormatDescriptionHtml(int version, bool enabled)
{
    const QString crlf = QStringLiteral("\r\n");
    // This text passes through arg(), so a percent sign followed by a digit, added to the style,
    // would be taken as a place marker.
    QString html = QStringLiteral("<html>\r\n<style>\r\n<!--\r\nbody {\r\nfont-family: Arial, Helvetica, Verdana, Times, serif;\r\n"
                                  "font-size: 9pt;\r\n}\r\nh2 {\r\nfont-size: 10pt;\r\n}\r\n-->\r\n</style>\r\n"
                                  "<body style=\"background-color: %1\">\r\n")
                       .arg(enabled ? QStringLiteral("white") : QStringLiteral("#EFEFEF"))
                   + crlf;
    // These versions must match the cases of PiecesOf: one added only there would get its lists,
    // but still the title "?" and no usable-in line.
    const bool known = version == kFormat31 || version == kFormat50 || version == kFormat60;
    const TFormatPieces pieces = PiecesOf(version);
    html += ZentFormat(DlgFileSelect_Html_Title, {known ? FormatVersionToText(version) : QStringLiteral("?")}) + crlf;
    if (known)
        html += ZentFormat(DlgFileSelect_Html_Usable, {pieces.UsableIn}) + crlf;
    // Items go in as they stand, without tags or escaping, so markup for a list entry has to come
    // with the resource text. An empty list, as for an unknown version, still writes its heading
    // and an empty ul element.
    const auto list = [&](const TResStringRec &heading, const QStringList &items) {
        html += Text(heading) + crlf + QStringLiteral("<ul>") + crlf;
        for (const QString &item : items)
            html += item + crlf;
        html += QStringLiteral("</ul>") + crlf;
    };
    list(DlgFileSelect_Html_Features, pieces.Features);
    list(DlgFileSelect_Html_Restrictions, pieces.Restrictions);
    return html + QStringLiteral("</html>");
}

} // namespace symedit
