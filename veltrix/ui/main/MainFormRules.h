// The main window's rules that need no window: where it opens, its title,
// which files may be the background picture, and the new-events indicator.
#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

namespace MainFormRules {

// The default bounds: four fifths of the screen, centred.
QRect DefaultBounds(const QRect &screen);
// A rectangle not wholly on the monitor is moved (and narrowed) onto it.
QRect ClampToMonitor(const QRect &rect, const QRect &monitor);
// "Veltrix" without a project, else "Name - Veltrix" with " *" while it is
// not saved; the project name loses its extension, an empty one reads
// as the untitled text.
QString Title(bool projectOpen, const QString &projectName, bool saved);
// .bmp, .jpg, .jpeg, .wmf, .emf and .png in any case.
bool IsPictureFile(const QString &fileName);

// The caption of a recent file's item: "&" and the running mnemonic (0..9,
// A..), two blanks and the file with "&" doubled; and the file back from it.
QString RecentCaption(int index, const QString &fileName);
QString RecentFileFromCaption(const QString &caption);
// The function key (2..12) that symbol files may bind, for a key pressed
// without Shift, Ctrl or Alt while a window other than a text window is
// active; 0 when the key goes its normal way.
int SymbolFunctionKey(int qtKey, Qt::KeyboardModifiers modifiers, bool hasActiveWindow, const QString &activeKind);

// The area an empty dock panel would open with, relative to the panel's
// own rectangle: the remembered size (one fifth of the client's width or
// height when it is 0 or less) from the panel's outer edge inward.
QRect EmptyPanelDropRect(int panel, const QRect &panelRect, int rememberedSize, const QSize &clientSize);

// Where a tabbed window without remembered bounds opens: as it is when it
// has a usable size, else (a content that never sized itself) three
// quarters of the client area from its top-left corner.
QRect InitialChildRect(const QRect &current, const QSize &client);
// A tabbed window as it opens: at least as large as its content needs
// (its minimum size), as far as the client area holds it; grown to the
// right and down, and moved left and up only as far as the client's edge
// asks. A rectangle that is large enough, a saved one too, stays as it is.
QRect AtLeastContentRect(const QRect &rect, const QSize &minimum, const QSize &client);

// The lengths of the windows side by side in a dock panel once each has
// what its content needs (needs): what a window lacks is taken from the
// others' room above their own needs, in proportion to that room. A panel
// shorter than all needs together is shared in proportion to the needs.
// The sum of the lengths stays.
QList<int> ShareAlongPanel(const QList<int> &lengths, const QList<int> &needs);

// Where a floating window opens: wanted, grown to what its content needs
// (as far as the screen holds it), moved below bars (the main window's
// title, menu bar and tool bars on the screen) when it would lie over them,
// where it would take the clicks meant for the menus, and kept on screen.
QRect FloatRect(const QRect &wanted, const QSize &need, const QRect &bars, const QRect &screen);

// Tiling count windows over area: horizontally they lie one above the
// other, each the full width; vertically side by side, each the full height.
// The last one takes what the division leaves.
QList<QRect> TileRects(const QRect &area, int count, bool vertical);

// The default rows of the toolbars: each bar, in its order, goes on the
// first row that still has room for it, else it begins a new row (a bar
// wider than the room gets a row of its own). The bars' indices, row by row.
QList<QList<int>> ToolbarRows(const QList<int> &widths, int available);

// What a file dropped onto the bare client becomes.
enum TDropUse { duNothing, duOpen, duBackground };
TDropUse DropUse(const QString &fileName, bool aDocumentTypeTakesIt);

} // namespace MainFormRules

// The new-events indicator: the worst severity since it was last hidden,
// and whether a new event should beep (only while the blink timer is not
// running yet).
class TNewEventsIndicator
{
public:
    enum TBeep { bNone, bInformation, bWarning, bError };
    // Type 0 none, 1 information, 2 warning, 3 error; answers the beep to play.
    TBeep Show(int type, bool playSound);
    void Hide();
    int Level() const { return m_level; }
    bool Visible() const { return m_visible; }
    bool Blinking() const { return m_blinking; }
    // The image shown: the level's image, or 0 on every other blink tick.
    int Image() const { return m_blinkOff ? 0 : m_level; }
    void Tick() { m_blinkOff = !m_blinkOff; }

private:
    int m_level = 0;
    bool m_visible = false;
    bool m_blinking = false;
    bool m_blinkOff = false;
};
