/*
 * Splits strings into words and fields, swaps bytes, mixes colours, checks and rewrites text,
 * recolours and repaints widgets, searches project items and asks the system about the user and
 * the temporary folder. Most functions stand alone. ExtractWord relies on WordPosition,
 * SwapBytes64 on SwapBytes32, the two combo box functions on one shared setter, and IsUserAdmin
 * collects group names for IsAdminAccount to judge. The one thing kept between calls is the set of
 * names that MakeComponentName has given out, which a mutex guards.
 */
#include "veltrix/app/MyDekl.h"

#include "platform/win/ProcessWindow.h"
#include "projectsystem/ProjectItem.h"
#include "projectsystem/ProjectItems.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QMap>
#include <QSysInfo>
#include <QToolBar>

#include <algorithm>
#include <vector>

#include <grp.h>
#include <unistd.h>

#include <QMutex>
#include <QSet>

#include <algorithm>

namespace MyDekl {

// Swaps each half and lets the halves change places: 0x0102030405060708 has the low half
// 0x05060708, which becomes 0x08070605 and moves to the top, giving 0x0807060504030201.
std::uint64_t SwapBytes64(std::uint64_t v)
{
    return (std::uint64_t(SwapBytes32(std::uint32_t(v))) << 32) | SwapBytes32(std::uint32_t(v >> 32));
}

// Moves each byte by itself; the masks drop the neighbours that the shift brings along. 0x01020304
// gives 0x01, 0x0200, 0x030000 and 0x04000000, together 0x04030201.
std::uint32_t SwapBytes32(std::uint32_t v)
{
    return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}

std::uint64_t MakeInt64(std::uint32_t low, std::uint32_t high)
{
    // The high part is widened before the shift, because shifting a 32-bit value by 32 is
    // undefined. Low 1 and high 2 give 0x200000001.
    return (std::uint64_t(high) << 32) | low;
}

// Counts a word at its first character, so runs of delimiters and delimiters at either end make no
// empty words: " a, b" with the delimiters " ," has two.
int WordCount(const QString &s, const QString &delimiters, int limit)
{
    int count = 0;
    bool inWord = false;
    for (QChar c : s) {
        if (delimiters.contains(c)) {
            inWord = false;
        } else if (!inWord) {
            inWord = true;
            if (++count == limit && limit > 0)
                break;
        }
    }
    return count;
}

// Uses the same scan as WordCount, so both number the words alike. In "ab  cd" word 2 starts at
// index 4 and the result is 5. An n below 1 matches no count and gives 0.
int WordPosition(int n, const QString &s, const QString &delimiters)
{
    int count = 0;
    bool inWord = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (delimiters.contains(s[i])) {
            inWord = false;
        } else if (!inWord) {
            inWord = true;
            if (++count == n)
                return int(i) + 1;
        }
    }
    return 0;
}

QString ExtractWord(int n, const QString &s, const QString &delimiters)
{
    const int pos = WordPosition(n, s, delimiters);
    if (pos == 0)
        return {};
    // The position is 1-based, the index 0-based. For word 2 of "ab  cd" the position is 5, end
    // runs from 4 to 6 and two characters are taken; a word longer than 256 characters is cut
    // there.
    qsizetype end = pos - 1;
    while (end < s.size() && !delimiters.contains(s[end]) && end - (pos - 1) < 256)
        ++end;
    return s.mid(pos - 1, end - (pos - 1));
}

void ExpandTabs(QString &s, int tabSize)
{
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] != u'\t') {
            out += s[i];
            continue;
        }
        const int p = int(i) + 1;
        // With tabSize 8 a tab at position 3 gives 3 spaces and one at position 4 gives 1. The
        // test of tabSize comes first, so that the remainder is never taken by zero.
        const int spaces = p % 4 == 0 || tabSize <= 0 ? 1 : p % tabSize;
        // The remainder can be 0, as for position 3 with tabSize 3; one space is still put in, so
        // the text on both sides stays apart.
        out += QString(std::max(spaces, 1), u' ');
    }
    s = out;
}

namespace {
int component(std::uint32_t c, int shift) { return int((c >> shift) & 0xFF); }
std::uint32_t rgb(int r, int g, int b) { return std::uint32_t(r) | (std::uint32_t(g) << 8) | (std::uint32_t(b) << 16); }
}

// The percentage is the share of c1: 100 gives c1, 0 gives c2. Each product is rounded down by
// itself, so two components of 255 at 50 give 127 + 127 = 254. Keep percent within 0 to 100, as
// rgb does not mask its arguments and a negative component would spill into the other bytes.
std::uint32_t BlendColors(std::uint32_t c1, std::uint32_t c2, int percent)
{
    auto mix = [&](int shift) {
        return std::min(255, component(c2, shift) * (100 - percent) / 100 + component(c1, shift) * percent / 100);
    };
    return rgb(mix(0), mix(8), mix(16));
}

// The percentage is how much of the distance to white remains: 100 changes nothing, 0 gives white.
// A component of 55 at 50 is 200 away from 255, keeps 100 of that and becomes 155.
std::uint32_t LightenColor(std::uint32_t c, int percent)
{
    auto light = [&](int shift) { return int(255 - percent / 100.0 * (255 - component(c, shift))); };
    return rgb(light(0), light(8), light(16));
}

// The percentage is how much of each component remains: 100 changes nothing, 0 gives black, and
// 200 at 50 becomes 100. Nothing caps the result, so percent must not exceed 100.
std::uint32_t DarkenColor(std::uint32_t c, int percent)
{
    auto dark = [&](int shift) { return percent * component(c, shift) / 100; };
    return rgb(dark(0), dark(8), dark(16));
}

QString IntToBinBuffer(std::uint32_t value, int n)
{
    QString s;
    // Bits from 32 up are written as 0 without shifting, since a shift by the full width is
    // undefined. Value 5 with n 4 gives "0101b"; an n of 0 or less leaves just "b".
    for (int bit = n - 1; bit >= 0; --bit)
        s += (bit < 32 && (value >> bit) & 1u) ? u'1' : u'0';
    return s + u'b';
}

QString IntToBinStr(std::uint32_t value)
{
    return QString::number(value, 2) + u'b';
}

// Collects one field at a time and stops at the delimiter that ends field n. For a,"b,c",d and n 1
// the comma between the quotes is kept and the result is b,c. An unclosed quote makes the rest of
// the text one field. The result is cleared before s is read, so both must not be the same string.
bool ExtractQuotedWord(QString &result, const QString &s, int n, QChar delimiter)
{
    result.clear();
    if (s.isEmpty() || n < 0)
        return false;
    int field = 0;
    bool quoted = false;
    QString current;
    for (QChar c : s) {
        if (c == u'"')
            quoted = !quoted;
        if (c == delimiter && !quoted) {
            if (field == n)
                break;
            ++field;
            current.clear();
            continue;
        }
        current += c;
    }
    // The text ended before field n began. A delimiter at the very end does begin a field, so "a,"
    // has an empty field 1 and gives true.
    if (field != n)
        return false;
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (current.size() >= 2 && current.startsWith(u'"') && current.endsWith(u'"'))
        current = current.mid(1, current.size() - 2);
    result = current;
    return true;
}

// The sign is taken off before the prefix is looked at, so "-$10" is read as hexadecimal 10 and
// gives -16.
bool TryStrToInt64(const QString &s, std::int64_t &value)
{
    bool ok = false;
    QString t = s.trimmed();
    bool negative = false;
    if (t.startsWith(u'-')) {
        negative = true;
        t = t.mid(1);
    }
    qlonglong v = 0;
    if (t.startsWith(u'$'))
        v = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toLongLong(&ok, 16);
    else
        v = t.toLongLong(&ok, 10);
    if (ok)
        value = negative ? -v : v;
    // Blanks around s were trimmed, but a blank between sign and digits, as in "- 5", is refused
    // here. The value may already be set by then, so callers must go by the return value.
    return ok && !t.isEmpty() && t == t.trimmed();
}

bool IsUTF8(const QByteArray &text)
{
    const auto *p = reinterpret_cast<const unsigned char *>(text.constData());
    const qsizetype n = text.size();
    bool high = false;
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        // From here on the text is more than ASCII, which is what the final result reports; empty
        // text therefore gives false.
        high = true;
        int follow = 0;
        // The bounds apply to the second byte alone and are narrowed for some lead bytes: after E0
        // or F0 a lower one would be an overlong form, after F4 a higher one would pass U+10FFFF.
        // C3 A9 has one following byte within 80 to BF, so the scan moves on by two.
        unsigned char lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) follow = 1;
        else if (c == 0xE0) { follow = 2; lo = 0xA0; }
        else if (c >= 0xE1 && c <= 0xEF) follow = 2;
        else if (c == 0xF0) { follow = 3; lo = 0x90; }
        else if (c >= 0xF1 && c <= 0xF3) follow = 3;
        else if (c == 0xF4) { follow = 3; hi = 0x8F; }
        else return false;
        for (int k = 1; k <= follow; ++k) {
            // A sequence cut off by the end of the text is not valid.
            if (i + k >= n)
                return false;
            const unsigned char b = p[i + k];
            const unsigned char min = k == 1 ? lo : 0x80, max = k == 1 ? hi : 0xBF;
            if (b < min || b > max)
                return false;
        }
        i += follow + 1;
    }
    return high;
}

QString JoinLines(const QString &text)
{
    QString s = text;
    s.replace(QLatin1String("\r\n"), QLatin1String(". "));
    // An empty line between two texts leaves ". . " after the first replacement: a, two line
    // breaks and b become "a. . b" and then "a. b". Just the pair of carriage return and line feed
    // counts as a break.
    s.replace(QLatin1String(". . "), QLatin1String(". "));
    return s;
}

QString MakeComponentName(const QString &text)
{
    static QMutex lock;
    static QSet<QString> used;
    QString base;
    for (QChar c : text)
        if (c.isLetterOrNumber() && c.unicode() < 128)
            base += c;
    if (base.isEmpty())
        base = QStringLiteral("Component");
    // The search for a free name and its insertion happen under one lock; otherwise two threads
    // could find the same name free.
    QMutexLocker guard(&lock);
    QString name = base;
    // The first "Edit 1" gives "Edit1", the second "Edit1_1". The base holds letters and digits
    // alone, so it cannot contain a place marker that the second arg would fill. Names are not
    // taken out of the set again.
    for (int i = 1; used.contains(name); ++i)
        name = QStringLiteral("%1_%2").arg(base).arg(i);
    used.insert(name);
    return name;
}

int GetDockRowSize(QMainWindow *window, Qt::ToolBarArea area, int row)
{
    if (!window || row < 0)
        return 0;
    const bool horizontal = area == Qt::TopToolBarArea || area == Qt::BottomToolBarArea;
    // A row is the set of toolbars that share the coordinate across the area.
    QMap<int, int> extentByRow;
    for (QToolBar *bar : window->findChildren<QToolBar *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (window->toolBarArea(bar) != area || bar->isHidden())
            continue;
        const QRect g = bar->geometry();
        // A new row starts at 0 and keeps the largest single extent, not the sum: toolbars 200 and
        // 150 wide in one row give 200.
        int &extent = extentByRow[horizontal ? g.y() : g.x()];
        extent = std::max(extent, horizontal ? g.width() : g.height());
    }
    // The keys come in ascending order, from the top or left. On the bottom and right areas the
    // window's edge is at the other end, hence the reversal.
    QList<int> rows = extentByRow.keys();
    if (area == Qt::BottomToolBarArea || area == Qt::RightToolBarArea)
        std::reverse(rows.begin(), rows.end());
    return row < rows.size() ? extentByRow.value(rows[row]) : 0;
}

namespace {
void setComboState(QComboBox *box, bool enabled)
{
    if (!box)
        return;
    box->setEnabled(enabled);
    QPalette pal = box->palette();
    // The colour comes from the application's palette, because the box's own Base may hold the
    // colour of the previous state. Without a colour group the setting covers all groups, so it
    // shows in a disabled box too.
    pal.setColor(QPalette::Base, QApplication::palette().color(enabled ? QPalette::Base : QPalette::Button));
    box->setPalette(pal);
}
} // namespace

void EnableComboBox(QComboBox *box)
{
    setComboState(box, true);
}

void DisableComboBox(QComboBox *box)
{
    setComboState(box, false);
}

void InvalidateGridCell(QAbstractItemView *grid, int col, int row)
{
    if (!grid || !grid->model() || row < 0 || row >= grid->model()->rowCount())
        return;
    // The view paints its cells on the viewport and visualRect is in the viewport's coordinates,
    // so the update goes there.
    grid->viewport()->update(grid->visualRect(grid->model()->index(row, col)));
}

void InvalidateGridRow(QAbstractItemView *grid, int row)
{
    if (!grid || !grid->model() || row < 0 || row >= grid->model()->rowCount())
        return;
    // Column 0 supplies the row's top and height; the width is the viewport's.
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    grid->viewport()->update(QRect(0, cell.top(), grid->viewport()->width(), cell.height()));
}

bool ActivateNextTopLevelWindow() { return platform::ActivateNextTopLevelWindow(); }

TVTFile *FindProjectFileItem(TProjectItems *items, const QString &fileName)
{
    if (!items)
        return nullptr;
    // Either kind of slash selects the comparison with the full name, but the names are then
    // compared as text, so the separators must agree.
    const bool withFolder = fileName.contains(u'/') || fileName.contains(u'\\');
    // The collection counts from 1.
    for (int i = 1; i <= items->count(); ++i) {
        TProjectItem *item = items->item(i);
        if (item->kind() == TProjectItemKind::File) {
            TVTFile *file = item->objectAs<TVTFile>();
            const QString candidate = withFolder ? (file ? file->fullName() : QString()) : item->name();
            if (file && candidate.compare(fileName, Qt::CaseInsensitive) == 0)
                return file;
        }
        // Items below a file item are searched as well. An item without a collection ends the
        // recursion at the null test above.
        if (TVTFile *found = FindProjectFileItem(item->projectItems(), fileName))
            return found;
    }
    return nullptr;
}

bool IsAdminAccount(unsigned uid, const QStringList &groupNames)
{
    if (uid == 0)
        return true;
    // Group names must match exactly, including case.
    for (const char *admin : {"sudo", "wheel", "admin"})
        if (groupNames.contains(QLatin1String(admin)))
            return true;
    return false;
}

bool IsUserAdmin()
{
    QStringList names;
    // With a size of 0 the call returns the number of groups and stores nothing.
    const int count = getgroups(0, nullptr);
    if (count > 0) {
        std::vector<gid_t> groups(static_cast<size_t>(count));
        // A failure gives -1, and the loop then runs zero times.
        const int got = getgroups(count, groups.data());
        for (int i = 0; i < got; ++i) {
            struct group entry;
            struct group *result = nullptr;
            char buffer[4096];
            // A group id without an entry also returns 0 but leaves result null, so both are
            // tested. The name lies in buffer and is converted before that goes out of scope.
            if (getgrgid_r(groups[size_t(i)], &entry, buffer, sizeof buffer, &result) == 0 && result)
                names << QString::fromLocal8Bit(result->gr_name);
        }
    }
    return IsAdminAccount(unsigned(geteuid()), names);
}

bool IsWow64()
{
    // A 64-bit build fails the first test; a 32-bit one is told apart by a processor architecture
    // that differs from the one it was built for.
    return QSysInfo::WordSize == 32 && QSysInfo::currentCpuArchitecture() != QSysInfo::buildCpuArchitecture();
}

QString GetTempDir()
{
    // The canonical path is empty when the folder does not exist, which then fails the test for a
    // folder.
    const QString path = QFileInfo(QDir::tempPath()).canonicalFilePath();
    return QFileInfo(path).isDir() ? path : QString();
}

} // namespace MyDekl
