// Small helpers that many parts of the main program use: byte swaps, word
// splitting, colour blending, binary text, the UTF-8 test and line joining.
// No state; every routine may be called from any thread.
#pragma once

#include <QByteArray>
#include <QString>

#include <QStringList>
#include <Qt>

#include <cstdint>

class QAbstractItemView;
class QComboBox;
class QMainWindow;
class TProjectItems;
class TVTFile;

namespace MyDekl {

std::uint64_t SwapBytes64(std::uint64_t value);
std::uint32_t SwapBytes32(std::uint32_t value);
std::uint64_t MakeInt64(std::uint32_t low, std::uint32_t high);

// Words of s separated by any character of delimiters. WordCount stops
// counting at limit when limit is above 0. Positions are 1-based; 0 and an
// empty word mean there is none. ExtractWord gives at most 256 characters.
int WordCount(const QString &s, const QString &delimiters, int limit = 0);
int WordPosition(int n, const QString &s, const QString &delimiters);
QString ExtractWord(int n, const QString &s, const QString &delimiters);

// Each tab at 1-based position p becomes (p mod tabSize) spaces, or one
// space when p mod 4 is 0.
void ExpandTabs(QString &s, int tabSize);

// Colours are 00BBGGRR values.
std::uint32_t BlendColors(std::uint32_t color1, std::uint32_t color2, int percent);
std::uint32_t LightenColor(std::uint32_t color, int percent);
std::uint32_t DarkenColor(std::uint32_t color, int percent);

// The low n bits of value as "0"/"1", most significant first, then "b".
QString IntToBinBuffer(std::uint32_t value, int n);
// Binary digits without leading zeros, then "b"; 0 gives "0b".
QString IntToBinStr(std::uint32_t value);

// The n-th (0-based) field of s split at delimiter, where delimiters between
// double quotes do not count, without one pair of surrounding quotes; false
// and an empty result when s is empty or has fewer fields. Any length.
bool ExtractQuotedWord(QString &result, const QString &s, int n, QChar delimiter);

// Decimal, or hexadecimal with a leading "$" or "0x"; false unless all of s is a number.
bool TryStrToInt64(const QString &s, std::int64_t &value);

// False for pure ASCII; true only for bytes that are all well-formed UTF-8.
bool IsUTF8(const QByteArray &text);

// Line breaks become ". ", then ". . " becomes ". ".
QString JoinLines(const QString &text);

// Letters and digits of text ("Component" when none), made unique among the
// names given out so far in this process with "_1", "_2", ...
QString MakeComponentName(const QString &text);

// --- the widgets' helpers (main thread) -------------------------------------
// The largest extent of the toolbars in one row of a toolbar area: their width
// on the top and bottom areas, their height on the left and right; 0 for a
// negative row or a row without toolbars. Rows count from the window's edge.
int GetDockRowSize(QMainWindow *window, Qt::ToolBarArea area, int row);
// Enabled with the window's text background, or disabled with the button face.
void EnableComboBox(QComboBox *box);
void DisableComboBox(QComboBox *box);
// Repaints one cell, or one row across the view's width; rows outside the
// model are ignored.
void InvalidateGridCell(QAbstractItemView *grid, int col, int row);
void InvalidateGridRow(QAbstractItemView *grid, int row);
// Hands the desktop to the next application window below the program's own
// (another program's, too), restored when minimized; false when there is none.
bool ActivateNextTopLevelWindow();

// Depth-first search of project items for a file: with a folder in fileName
// its full name must match, without one its name; both without regard to
// case. Null when none.
TVTFile *FindProjectFileItem(TProjectItems *items, const QString &fileName);

// Whether the user may administer this computer: the superuser, or a member
// of one of the groups that may become it ("sudo", "wheel", "admin").
bool IsUserAdmin();
bool IsAdminAccount(unsigned uid, const QStringList &groupNames);
// True when a 32-bit build runs on a 64-bit system.
bool IsWow64();
// The temporary folder without links; empty when it does not exist.
QString GetTempDir();

} // namespace MyDekl
