#pragma once
// The symbol file text's colours, shared by the printout and the symbol file error dialog:
// sections, symbol headers, comments to the line end ("//" and ";"), quoted texts, the
// operators and keywords, in the display items of the text editor's element (the style's
// colours where it has them).

#include "symedit/ui/SymbolTextStyle.h"

#include <QStringList>
#include <QTextCharFormat>
#include <QVector>

class TMemoHighlighter;

namespace symedit {

// Sets the rules, with the symbols library's keywords as whole words in the keyword colour;
// returns the distinct formats in the order the highlighter numbers them.
QVector<QTextCharFormat> SetUpSymbolHighlighting(TMemoHighlighter &highlighter, const QStringList &keywords = {},
                                                 const TSymbolTextStyle &style = {});

} // namespace symedit
