/*
 * Turns a text style into character formats and loads one highlighter with the delimiter, operator
 * and keyword rules that use them. The formats are collected in a list as they are made, and the
 * caller looks up a span's format number in that list. The rules are therefore added in the same
 * order in which the formats were collected.
 */
#include "symedit/ui/SymbolHighlighting.h"

#include "veltrix/ui/editor/MemoHighlighter.h"

namespace symedit {

namespace {

QTextCharFormat Colored(const QColor &color)
{
    QTextCharFormat f;
    f.setForeground(color);
    return f;
}

} // namespace

QVector<QTextCharFormat> SetUpSymbolHighlighting(TMemoHighlighter &h, const QStringList &keywords,
                                                 const TSymbolTextStyle &style)
{
    QVector<QTextCharFormat> formats;
    const auto use = [&formats](const QTextCharFormat &f) {
        // Equal formats share one entry: if comments and keywords have the same colour and the
        // others differ, the list holds five formats, not six.
        if (!formats.contains(f))
            formats << f;
        return f;
    };
    const auto item = [&style](const char *id, const QColor &fallback) {
        return Colored(style.ColorOf(QLatin1String(id), fallback));
    };
    const QTextCharFormat section = use(item("section", QColor(128, 128, 128)));
    const QTextCharFormat symbol = use(item("symbol", QColor(255, 0, 0)));
    const QTextCharFormat comment = use(item("comment", QColor(0, 128, 0)));
    const QTextCharFormat text = use(item("string", QColor(128, 0, 0)));
    // Operators have no built-in colour. Without a set one the format stays empty, and the printer
    // draws them in the plain text colour.
    const QTextCharFormat op = use(style.Fore.contains(QStringLiteral("operator")) ? item("operator", Qt::black)
                                                                                   : QTextCharFormat());
    const QTextCharFormat keyword = use(item("keyword", QColor(0, 0, 255)));
    // The printer calls this again on the same highlighter when its keywords change, so the
    // earlier rules have to go first.
    h.Clear();
    h.AddStartStopKey(QStringLiteral("{"), QStringLiteral("}"), section, false);
    h.AddStartStopKey(QStringLiteral("["), QStringLiteral("]"), symbol, false);
    h.AddStartStopKey(QStringLiteral("//"), QString(), comment, false);
    h.AddStartStopKey(QStringLiteral(";"), QString(), comment, false);
    h.AddStartStopKey(QStringLiteral("\""), QStringLiteral("\""), text, false);
    for (const char *o : {"+", "=", "&", "/", "^", "\\", "*", "-"})
        h.AddKeyword(QString::fromLatin1(o), op, false);
    for (const char *o : {"and", "eqv", "imp", "is", "mod", "not", "or", "xor"})
        h.AddKeyword(QString::fromLatin1(o), op, true);
    // With no keywords the keyword format is listed but no rule uses it; being last, it shifts no
    // other number.
    for (const QString &word : keywords)
        if (!word.isEmpty())
            h.AddKeyword(word, keyword, true);
    return formats;
}

} // namespace symedit
