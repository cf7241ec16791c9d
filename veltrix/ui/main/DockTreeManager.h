// What all dock captions share: the light or dark look with its nine
// palette colours (style colours 6 to 14), the caption font and the grabber
// size. One instance for the program.
#pragma once

#include <QColor>
#include <QFont>

enum TDockPaletteSlot : int {
    dpPanelBackground = 6, dpActiveTop = 7, dpActiveBottom = 8, dpActiveSeparator = 9, dpInactiveTop = 10,
    dpInactiveBottom = 11, dpInactiveSeparator = 12, dpActiveText = 13, dpInactiveText = 14
};

class TzentDockTreeManager
{
public:
    static TzentDockTreeManager &Instance();

    bool DarkStyle() const { return m_bDarkStyle; }
    // Only a change switches the palette; answers whether it changed.
    bool SetDarkStyle(bool dark);
    // The colour of a slot in the look in force; invalid for "no line".
    QColor Color(TDockPaletteSlot slot) const;
    QFont CaptionFont() const { return m_fontCaption; }
    // The system's button shadow: the light look's separators and dock frames.
    static QColor ButtonShadow();
    int GrabberSize() const { return m_nGrabberSize; }

private:
    TzentDockTreeManager();
    bool m_bDarkStyle = false;
    QFont m_fontCaption;
    int m_nGrabberSize = 20;
};
