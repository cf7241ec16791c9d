#pragma once

// Small utilities the program's windows share.

#include "common/HelpOpener.h"

#include <QString>

class QWidget;

namespace NetConfig {

// Labels with a mnemonic ("&Name:") in a grid lead to the field beside them.
void LinkBuddies(QWidget *root);

// Help topics: anchors of the help page.
inline constexpr const char *kHelpNetProperties = "net-properties";
inline constexpr const char *kHelpBitrates = "bit-rates";

// The help file of the program's language: beside the program, else in its
// "Help" folder; the bare name when neither holds it.
QString HelpFilePath();
// Opens the help file at a topic (empty: the top of the page) in the desktop's
// viewer. A missing file is said in a message box rather than doing nothing.
void ShowHelp(const QString &topic = QString());
void ShowHelpFile(const QString &path, const QString &topic);
// Tests take the address in place of the desktop's viewer; returns the last opener.
using THelpOpener = TZentHelpOpener;
inline THelpOpener SetHelpOpener(THelpOpener opener) { return ZentSetHelpOpener(std::move(opener)); }

} // namespace NetConfig
