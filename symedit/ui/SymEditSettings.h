#pragma once

// The editor's settings in the current user's registry below
// "Software\Zent\Mivo Symbol Editor\6.0": General, Layout, the Elements key's
// J1939 flag, Windows ("RibbonSettings"), Panels, and the two options kept in
// the DBC add-in's key. Missing values, and values of another type or out of
// range, keep their defaults; failed writes are logged and leave the values
// not yet written as they were.

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>

namespace symedit {

class TAppSymbols;
class TGLMisc;

inline const QString kSymEditRootKey = QStringLiteral("Software\\Zent\\Mivo Symbol Editor\\6.0");

// Values the window keeps itself.
struct TShellOptions
{
    bool EditJ1939CanIdDlgHex = true;
};

void ReadLanguageSetting(TGLMisc &misc);
bool WriteLanguageSetting(const TGLMisc &misc);
// General (without "Language" and the placement), Layout and the element lists.
void ReadEditorSettings(TGLMisc &misc, TAppSymbols &model, TShellOptions &options);
bool WriteEditorSettings(const TGLMisc &misc, const TAppSymbols &model, const TShellOptions &options);

// The Elements key: the J1939 flag and, per element list, the column widths,
// order and visibility as the column sets write them, and the sort column.
void ReadElementListLayouts(TAppSymbols &model);
bool WriteElementListLayouts(const TAppSymbols &model);

// A column the user resized, kept in per mille of the list's client width
// (rounded) at the same visible position of the list kind's column set:
// 1 symbols; 2 the multiplexer set when the selected node's first child is a
// multiplexer, else the variable set (nothing without children); 3
// variables; 5 enums; 6 message keys; 7 macro keys. Other kinds (virtual
// variables, signals) are not remembered. False when nothing was stored.
struct TListColumn
{
    int ListKind = 0;
    int VisibleIndex = -1;     // -1: the column is hidden or missing
    int Width = 0;
    int ClientWidth = 0;
    bool NodeHasChildren = false;
    bool FirstChildIsMux = false;
};
int ColumnWidthPerMille(int width, int clientWidth);
bool StoreColumnWidth(TAppSymbols &model, const TListColumn &column);

// The DBC add-in's key: "…\6.0" when the add-in reports version 6, else "…\3.0".
QString DbcOptionsKey();
void ReadDbcOptions(TGLMisc &misc);
// Written only into an existing key: the key belongs to the add-in.
bool WriteDbcOptions(const TGLMisc &misc);

// Window placement: four fifths of the screen, centred, unless stored; then
// fitted onto the monitors.
struct TWindowPlacement
{
    QRect Bounds;
    bool Maximized = false;
};
QRect DefaultWindowBounds(const QRect &screen);
// Visible when nothing of it is left after taking away every monitor.
bool RectOnMonitors(const QRect &rect, const QList<QRect> &monitors);
// A rectangle that is not visible is moved onto the nearest monitor and cut to its size.
QRect FitWindowToMonitor(const QRect &rect, const QList<QRect> &monitors);
TWindowPlacement ReadWindowPlacement(const QRect &screen, const QList<QRect> &monitors);
bool WriteWindowPlacement(const QRect &normalBounds, bool maximized, bool boundsKnown = true);

// Panel sizes: navigator a quarter of the client width, property area 60 %
// of the height below the ribbon, unless stored; cut so the splitters keep
// their minimum sizes (150 and 100).
struct TPanelSizes
{
    int NavigatorWidth = 0;
    int PropertyHeight = 0;
    bool HeaderShown = true;
};
TPanelSizes ReadPanelSizes(int clientWidth, int clientHeight, int ribbonHeight, bool headerShown);
TPanelSizes FitPanelSizes(TPanelSizes sizes, int clientWidth, int clientHeight, int ribbonHeight);
bool WritePanelSizes(const TPanelSizes &sizes);

// "RibbonSettings"; empty when none is stored.
QByteArray ReadRibbonState();
bool WriteRibbonState(const QByteArray &state);

} // namespace symedit
