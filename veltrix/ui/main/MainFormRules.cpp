/*
 * Computes window geometry, captions, key bindings and the state of the new-events indicator from
 * plain values, without touching a window. The functions in MainFormRules keep no state between
 * calls; only TNewEventsIndicator remembers anything, from Show until Hide. Much of the arithmetic
 * rests on QRect's convention that right() and bottom() are the last pixels inside, one less than
 * left + width and top + height.
 */
#include "veltrix/ui/main/MainFormRules.h"

#include "veltrix/ui/main/DockZones.h"

#include "veltrix/app/DocTexts.h"
#include "veltrix/app/AppTexts.h"

#include <QFileInfo>

#include <algorithm>

// A screen of 1920 x 1080 at 0,0 gives 1536 x 864 at 192,108.
QRect MainFormRules::DefaultBounds(const QRect &screen)
{
    const int w = screen.width() * 4 / 5;
    const int h = screen.height() * 4 / 5;
    return QRect(screen.left() + (screen.width() - w) / 2, screen.top() + (screen.height() - h) / 2, w, h);
}

QRect MainFormRules::ClampToMonitor(const QRect &rect, const QRect &monitor)
{
    if (monitor.contains(rect))
        return rect;
    QRect r = rect;
    // Shrinking comes before moving: once the size fits, putting one edge in place cannot push the
    // opposite one out.
    r.setWidth(std::min(r.width(), monitor.width()));
    r.setHeight(std::min(r.height(), monitor.height()));
    if (r.left() < monitor.left())
        r.moveLeft(monitor.left());
    if (r.right() > monitor.right())
        r.moveRight(monitor.right());
    if (r.top() < monitor.top())
        r.moveTop(monitor.top());
    if (r.bottom() > monitor.bottom())
        r.moveBottom(monitor.bottom());
    return r;
}

QString MainFormRules::Title(bool projectOpen, const QString &projectName, bool saved)
{
    const QString program = ZentGetResourceString(Main_Caption);
    if (!projectOpen)
        return program;
    QString name = projectName;
    // Only the last dot counts, and not one at the start: "a.b.prj" becomes "a.b", while ".prj"
    // stays whole.
    const int dot = name.lastIndexOf(u'.');
    if (dot > 0)
        name.truncate(dot);
    if (name.isEmpty())
        name = ZentGetResourceString(Document_Untitled);
    return saved ? QStringLiteral("%1 - %2").arg(name, program) : QStringLiteral("%1 - %2 *").arg(name, program);
}

bool MainFormRules::IsPictureFile(const QString &fileName)
{
    static const QStringList kExtensions = {QStringLiteral("bmp"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                            QStringLiteral("wmf"), QStringLiteral("emf"), QStringLiteral("png")};
    return kExtensions.contains(QFileInfo(fileName).suffix().toLower());
}

QString MainFormRules::RecentCaption(int index, const QString &fileName)
{
    // Index 9 gives "9", index 10 gives "A".
    const QChar mnemonic = index < 10 ? QChar(u'0' + index) : QChar(u'A' + index - 10);
    QString shown = fileName;
    // Menus read a single "&" as the mark of the mnemonic, so those in the file name are doubled.
    shown.replace(u'&', QLatin1String("&&"));
    return QStringLiteral("&%1  %2").arg(mnemonic).arg(shown);
}

QString MainFormRules::RecentFileFromCaption(const QString &caption)
{
    QString text = caption;
    text.replace(QLatin1String("&&"), QLatin1String("&"));
    // Skips the "&", the mnemonic and two blanks. This offset has to change together with the
    // format in RecentCaption.
    return text.mid(4);
}

int MainFormRules::SymbolFunctionKey(int qtKey, Qt::KeyboardModifiers modifiers, bool hasActiveWindow, const QString &activeKind)
{
    if (qtKey < Qt::Key_F2 || qtKey > Qt::Key_F12 || (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
        return 0;
    // The text editor keeps its own function keys.
    if (!hasActiveWindow || activeKind.compare(QLatin1String("{80FDDCF6-A897-4A13-8893-1450FCB1754F}"), Qt::CaseInsensitive) == 0)
        return 0;
    // Relies on Qt's function key codes being consecutive: F5 gives 5.
    return qtKey - Qt::Key_F1 + 1;
}

// The level only rises, so an information after an error still shows the error. A beep comes with
// the first event alone; until Hide ends the blinking, later ones are silent, even more severe
// ones. Type 0 changes nothing.
TNewEventsIndicator::TBeep TNewEventsIndicator::Show(int type, bool playSound)
{
    if (type > m_level)
        m_level = type;
    TBeep beep = bNone;
    if (playSound && !m_blinking && type >= 1 && type <= 3)
        beep = TBeep(type);
    if (type > 0) {
        m_visible = true;
        m_blinking = true;
    }
    return beep;
}

void TNewEventsIndicator::Hide()
{
    m_blinking = false;
    m_visible = false;
    m_blinkOff = false;
    m_level = 0;
}

QRect MainFormRules::EmptyPanelDropRect(int panel, const QRect &panelRect, int rememberedSize, const QSize &clientSize)
{
    const bool sideways = panel == dpLeft || panel == dpRight;
    // The remembered size is a width for the left and right panels and a height for the other two.
    const int size = rememberedSize > 0 ? rememberedSize : (sideways ? clientSize.width() : clientSize.height()) / 5;
    const QRect r = panelRect;
    switch (panel) {
    case dpLeft: return QRect(r.left(), r.top(), size, r.height());
    // The + 1 turns the last pixel inside into the outer edge: with right() at 999 and a size of
    // 200 the rectangle covers 800 to 999.
    case dpRight: return QRect(r.right() + 1 - size, r.top(), size, r.height());
    case dpTop: return QRect(r.left(), r.top(), r.width(), size);
    case dpBottom: return QRect(r.left(), r.bottom() + 1 - size, r.width(), size);
    default: return QRect();
    }
}

MainFormRules::TDropUse MainFormRules::DropUse(const QString &fileName, bool aDocumentTypeTakesIt)
{
    // This test comes first, so a picture that a document type claims is opened and does not
    // become the background.
    if (aDocumentTypeTakesIt)
        return duOpen;
    return IsPictureFile(fileName) ? duBackground : duNothing;
}

QList<QRect> MainFormRules::TileRects(const QRect &area, int count, bool vertical)
{
    QList<QRect> rects;
    if (count <= 0 || area.isEmpty())
        return rects;
    const int total = vertical ? area.width() : area.height();
    const int step = total / count;
    for (int i = 0; i < count; ++i) {
        const int start = i * step;
        // A width of 100 for three windows gives 33, 33 and 34, leaving no gap at the end.
        const int extent = i == count - 1 ? total - start : step;
        rects << (vertical ? QRect(area.left() + start, area.top(), extent, area.height())
                           : QRect(area.left(), area.top() + start, area.width(), extent));
    }
    return rects;
}

QRect MainFormRules::InitialChildRect(const QRect &current, const QSize &client)
{
    constexpr int kUsableWidth = 160, kUsableHeight = 100;
    if (current.width() >= kUsableWidth && current.height() >= kUsableHeight)
        return current;
    // The lower limits win over a small client: 1000 x 800 gives 750 x 600, but 100 x 80 gives 160
    // x 100.
    return QRect(0, 0, std::max(client.width() * 3 / 4, kUsableWidth), std::max(client.height() * 3 / 4, kUsableHeight));
}

QRect MainFormRules::AtLeastContentRect(const QRect &rect, const QSize &minimum, const QSize &client)
{
    const int width = std::max(rect.width(), std::min(minimum.width(), client.width()));
    const int height = std::max(rect.height(), std::min(minimum.height(), client.height()));
    if (width == rect.width() && height == rect.height())
        return rect;
    // With a client 800 wide, a window at 600 that grows to 300 moves to 500. The outer max keeps
    // the top-left corner reachable.
    const int left = std::max(0, std::min(rect.left(), client.width() - width));
    const int top = std::max(0, std::min(rect.top(), client.height() - height));
    return QRect(left, top, width, height);
}

QList<int> MainFormRules::ShareAlongPanel(const QList<int> &lengths, const QList<int> &needs)
{
    const int n = int(std::min(lengths.size(), needs.size()));
    // 64 bits, because lengths and needs are multiplied below.
    qint64 total = 0, needed = 0, lack = 0, spare = 0;
    for (int i = 0; i < n; ++i) {
        total += lengths[i];
        needed += needs[i];
        lack += std::max(0, needs[i] - lengths[i]);
        spare += std::max(0, lengths[i] - needs[i]);
    }
    QList<int> out = lengths.mid(0, n);
    if (lack == 0 || n == 0)
        return out;
    // Lengths 100, 100 with needs 200, 100 come to 133 and 66; the pixel lost in rounding goes to
    // the last, making 67.
    if (needed >= total) {
        qint64 given = 0;
        for (int i = 0; i < n; ++i)
            given += out[i] = needed > 0 ? int(total * needs[i] / needed) : 0;
        out[n - 1] += int(total - given);
        return out;
    }
    // Room above the needs is enough: the rest of each one's room stays.
    qint64 taken = 0;
    int last = -1;
    for (int i = 0; i < n; ++i) {
        if (lengths[i] < needs[i])
            out[i] = needs[i];
        else if (const int room = lengths[i] - needs[i]; room > 0) {
            // The total exceeds the needs here, so spare is larger than lack and never zero.
            // Lengths 100, 300, 200 with needs 150, 200, 150 lack 50 and spare 150: the givers
            // lose 33 and 16.
            const int give = int(lack * room / spare);
            out[i] -= give;
            taken += give;
            last = i;
        }
    }
    // Rounding down leaves a rest, 1 in that example, which the last giver pays: 150, 267, 183,
    // again 600 in all.
    if (last >= 0)
        out[last] -= int(lack - taken);
    return out;
}

QRect MainFormRules::FloatRect(const QRect &wanted, const QSize &need, const QRect &bars, const QRect &screen)
{
    // The screen's limit is applied last, so it overrides even the content's need.
    QRect r(wanted.topLeft(), wanted.size().expandedTo(need).boundedTo(screen.size()));
    if (r.intersects(bars))
        r.moveTop(bars.bottom() + 1);
    // Right before left and bottom before top: where both edges cannot be met, the top-left one
    // wins.
    if (r.right() > screen.right())
        r.moveRight(screen.right());
    if (r.left() < screen.left())
        r.moveLeft(screen.left());
    if (r.bottom() > screen.bottom())
        r.moveBottom(screen.bottom());
    if (r.top() < screen.top())
        r.moveTop(screen.top());
    // A screen too low for both: the bars stay free, the window is shorter.
    if (r.intersects(bars))
        r.setTop(bars.bottom() + 1);
    // On a screen 600 high with bars of 100, a window 550 high is first moved up to 50, then cut
    // to start at 100 with a height of 500.
    return r;
}

QList<QList<int>> MainFormRules::ToolbarRows(const QList<int> &widths, int available)
{
    QList<QList<int>> rows;
    QList<int> used;
    for (int i = 0; i < widths.size(); ++i) {
        int row = 0;
        // The search starts from the first row each time, so a narrow bar can fill an earlier gap:
        // widths 60, 50, 30 in 100 give rows {0, 2} and {1}.
        while (row < rows.size() && used[row] + widths[i] > available)
            ++row;
        if (row == rows.size()) {
            rows.append(QList<int>());
            used.append(0);
        }
        rows[row] << i;
        used[row] += widths[i];
    }
    return rows;
}
