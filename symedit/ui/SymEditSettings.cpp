/*
 * Loads the editor's settings from the registry into the misc object, the symbol model and small
 * value structs, and saves them back. Reads go through readKey and writes through writeKey, which
 * open one key, run a callback on it and deal with failures. A missing key leaves the targets
 * untouched, so defaults have to be in place before a read. Value names and types are repeated in
 * each pair of read and write functions and have to match. Window and panel sizes are fitted to
 * the present monitors or client area after reading, because they may have been stored under a
 * different screen setup.
 */
#include "symedit/ui/SymEditSettings.h"

#include "common/Debug.h"
#include "platform/registry/Registry.h"
#include "platform/win/ShellFolders.h"
#include "platform/win/VersionInfo.h"
#include "symedit/model/AppSymbols.h"
#include "symedit/views/GlobalMisc.h"

#include <QDir>
#include <QFileInfo>
#include <QRegion>

#include <functional>

namespace symedit {

namespace {

// These paths are built during static initialisation from kSymEditRootKey, which the included
// header defines earlier in this translation unit and which is therefore ready by then.
const QString kGeneral = kSymEditRootKey + QStringLiteral("\\General");
const QString kLayout = kSymEditRootKey + QStringLiteral("\\Layout");
const QString kElements = kSymEditRootKey + QStringLiteral("\\Elements");
const QString kWindows = kSymEditRootKey + QStringLiteral("\\Windows");
const QString kPanels = kSymEditRootKey + QStringLiteral("\\Panels");

// Reads from a key when it exists; nothing happens otherwise.
void readKey(const QString &key, const std::function<void(const TRegistry &)> &read)
{
    TRegistry reg(KEY_READ);
    if (!reg.OpenKeyReadOnly(key))
        return;
    // A throw ends the whole callback: values read before it stay assigned, and those after it
    // keep what they had. The key is closed in both cases.
    try {
        read(reg);
    } catch (const ERegistryException &) {
        // A value that cannot be read keeps its default.
    }
    reg.CloseKey();
}

// Writes into a key (made when canCreate); a failure is logged, not shown.
bool writeKey(const QString &key, bool canCreate, const std::function<void(TRegistry &)> &write)
{
    TRegistry reg(KEY_ALL_ACCESS);
    try {
        if (!reg.OpenKey(key, canCreate)) {
            // With canCreate false a key that does not open is an expected case, so only the false
            // result tells of it and nothing is logged.
            if (canCreate)
                DebugOut(QStringLiteral("SymEdit.Settings"), QStringLiteral("write"),
                         key + QStringLiteral(": ") + reg.LastErrorMsg());
            return false;
        }
        // Values are written one by one without a rollback, so those written before an exception
        // remain in the key.
        write(reg);
        reg.CloseKey();
        return true;
    } catch (const std::exception &e) {
        DebugOut(QStringLiteral("SymEdit.Settings"), QStringLiteral("write"),
                 key + QStringLiteral(": ") + QString::fromLocal8Bit(e.what()));
        reg.CloseKey();
        return false;
    }
}

// An integer value within [low, high]; anything else keeps def.
int readRange(const TRegistry &reg, const QString &name, int def, int low, int high)
{
    // A stored number outside the range is dropped, not clamped: with def 0 and the range 0 to 1,
    // a stored 5 gives 0. This keeps the enum casts of the callers within the values they expect.
    // def itself is not checked.
    const int v = reg.ReadIntegerDef(name, def);
    return v >= low && v <= high ? v : def;
}

} // namespace

void ReadLanguageSetting(TGLMisc &misc)
{
    readKey(kGeneral, [&](const TRegistry &reg) { misc.m_nLanguage = reg.ReadIntegerDef(QStringLiteral("Language"), misc.m_nLanguage); });
}

bool WriteLanguageSetting(const TGLMisc &misc)
{
    // Language has its own pair of functions, so it can be loaded and saved apart from the other
    // General values; WriteEditorSettings does not touch it.
    return writeKey(kGeneral, true, [&](TRegistry &reg) { reg.WriteInteger(QStringLiteral("Language"), misc.m_nLanguage); });
}

void ReadEditorSettings(TGLMisc &misc, TAppSymbols &model, TShellOptions &options)
{
    // The present values of misc and model serve as the fallbacks here, so both must hold their
    // defaults before this call.
    readKey(kGeneral, [&](const TRegistry &reg) {
        misc.m_fConfirmedReadOnly = reg.ReadBoolDef(QStringLiteral("ConfirmedReadOnly"), misc.m_fConfirmedReadOnly);
        // The path is kept with a trailing separator, so a file name can be appended directly:
        // "C:/Sym" becomes "C:/Sym/", while "C:\Sym\" stays as it is. An empty or missing value
        // leaves m_strSymbolsPath to the fallback at the end of this function. WriteEditorSettings
        // does not write this value.
        QString dir = reg.ReadStringDef(QStringLiteral("DefSymDir"), QString());
        if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')) && !dir.endsWith(QLatin1Char('\\')))
            dir += QLatin1Char('/');
        if (!dir.isEmpty())
            misc.m_strSymbolsPath = dir;
        misc.m_fSBarVisible = reg.ReadBoolDef(QStringLiteral("StatusBarVisible"), misc.m_fSBarVisible);
        model.SetAutoCalcMinMax(reg.ReadBoolDef(QStringLiteral("AutoCalcVariableMinMax"), model.AutoCalcMinMax()));
        misc.m_NumberFrmt = TNumberFormat(readRange(reg, QStringLiteral("NumberFormat"), misc.m_NumberFrmt, 0, 1));
        misc.m_AppColorStyle = TAppColorStyle(readRange(reg, QStringLiteral("ApplicationColorStyle"), misc.m_AppColorStyle, 0, 2));
        // The fallback is the constant true and not the option's present value, so a General key
        // without this value switches the option on.
        options.EditJ1939CanIdDlgHex = reg.ReadBoolDef(QStringLiteral("EditJ1939CanIdDlgHex"), true);
        // The type is checked first, so only a stored string replaces the model's default format.
        if (reg.GetDataType(QStringLiteral("DefaultSymbolFormat")) == TRegDataType::rdString)
            model.Settings().SetDefaultFormat(reg.ReadString(QStringLiteral("DefaultSymbolFormat")));
        model.Settings().SetDefaultNewSymbolType(
            readRange(reg, QStringLiteral("DefaultNewSymbolType"), model.Settings().DefaultNewSymbolType(), 0, 4));
        model.Settings().SetDefaultNewSymbolLength(
            reg.ReadIntegerDef(QStringLiteral("DefaultNewSymbolLength"), model.Settings().DefaultNewSymbolLength()));
    });
    // This stands outside the callback so that the model gets the same number format as misc even
    // when the General key does not exist.
    model.SetNumberFormat(misc.m_NumberFrmt);
    readKey(kLayout, [&](const TRegistry &reg) {
        if (reg.GetDataType(QStringLiteral("LayoutColors")) == TRegDataType::rdBinary) {
            const QByteArray colors = reg.ReadBinaryData(QStringLiteral("LayoutColors"));
            misc.ReadColorFromStream(colors, int(colors.size()));
        }
        // Colours pass through the registry as signed 32-bit integers. WriteEditorSettings makes
        // the matching qint32 conversion, so both sides have to change together.
        misc.SetLayoutTextColor(TLayoutColor(reg.ReadIntegerDef(QStringLiteral("LayoutTextColor"), qint32(misc.LayoutTextColor()))));
        misc.SetLayoutSelectedColor(TLayoutColor(reg.ReadIntegerDef(QStringLiteral("LayoutSelectColor"), qint32(misc.LayoutSelectedColor()))));
        misc.SetLayoutTextStyle(TLayoutTextStyle(readRange(reg, QStringLiteral("LayoutTextStyle"), misc.LayoutTextStyle(), 0, 3)));
        misc.SetLayoutGridAutoSize(reg.ReadBoolDef(QStringLiteral("LayoutGridAutoSize"), misc.LayoutGridAutoSize()));
        misc.SetLayoutGridAutoDataLen(reg.ReadBoolDef(QStringLiteral("LayoutGridAutoDL"), misc.LayoutGridAutoDataLen()));
        misc.SetLayoutBitIndex(readRange(reg, QStringLiteral("LayoutGridBitIndex"), misc.LayoutBitIndex(), 0, 1));
        // The two display formats are held in misc and in the model. Each is read once, with misc
        // supplying the fallback, and then given to both so that they agree.
        const auto motorola = TMotorolaFormat(readRange(reg, QStringLiteral("DisplayFormatMotorola"), misc.DispFrmtMotorola(), 0, 2));
        const auto intel = TIntelFormat(readRange(reg, QStringLiteral("DisplayFormatIntel"), misc.DispFrmtIntel(), 0, 1));
        model.SetMotorolaFormat(motorola);
        misc.SetDispFrmtMotorola(motorola);
        model.SetIntelFormat(intel);
        misc.SetDispFrmtIntel(intel);
    });
    ReadElementListLayouts(model);
    // Without the main program's folder (a fresh home) the dialogs start in the user's
    // documents, or in the home folder while there is no documents folder (a file dialog
    // given a missing folder would open the one the process was started from).
    if (misc.m_strSymbolsPath.isEmpty()) {
        // The folder has to exist as well as have a path, otherwise the home folder is taken. The
        // added slash keeps the same trailing separator rule as for the stored path.
        const QString documents = platform::ShellFolders::folderPathByIndex(2);
        misc.m_strSymbolsPath = (!documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath()) +
                                QLatin1Char('/');
    }
}

namespace {
// Pairs the name of a subkey of Elements with the node kind whose columns it stores.
struct TListKey
{
    const char *Name;
    TNodeKind Kind;
};
// Reading and writing both walk this table, so a new entry is handled by both. The names are
// registry key names; changing one leaves the layout stored under the old name unread.
constexpr TListKey kListKeys[] = {{"Enums", nkEnums}, {"Symbols", nkSymbols}, {"Multiplexers", nkMux},
                                  {"Variables", nkVariable}, {"VirtualVariables", nkVirtualVars},
                                  {"Signals", nkSignals}, {"MessageKeys", nkMsgKeys}, {"MacroKeys", nkMacroKeys}};
QString textOf(const TRegistry &reg, const QString &name, bool &present)
{
    // present tells a stored empty string from a missing value; the returned text alone would be
    // empty in both cases.
    present = reg.GetDataType(name) == TRegDataType::rdString;
    return present ? reg.ReadString(name) : QString();
}
} // namespace

void ReadElementListLayouts(TAppSymbols &model)
{
    // Only a stored 1 turns J1939 support on, and another integer turns it off. A value that is
    // not an integer leaves the model as it was.
    readKey(kElements, [&](const TRegistry &reg) {
        if (reg.GetDataType(QString()) == TRegDataType::rdInteger)
            model.SetJ1939Support(reg.ReadInteger(QString()) == 1);
    });
    TSettings &settings = model.Settings();
    for (const TListKey &list : kListKeys) {
        readKey(kElements + QLatin1Char('\\') + QLatin1String(list.Name), [&](const TRegistry &reg) {
            bool present = false;
            // Widths first, then order, then visibility: each only when stored.
            const QString widths = textOf(reg, QStringLiteral("ColumnWidth"), present);
            if (present)
                settings.SetColumnWidthsText(list.Kind, widths);
            const QString order = textOf(reg, QStringLiteral("ColumnOrder"), present);
            if (present)
                settings.SetColumnOrderText(list.Kind, order);
            const QString visible = textOf(reg, QStringLiteral("Columns"), present);
            if (present)
                settings.SetVisibleColumnsText(list.Kind, visible);
            // set is a reference into the model's settings, so the assignments below take effect
            // at once. The sort order is limited to 0 to 2, and the present one is kept otherwise.
            TColSetting &set = settings.ColSetting(TColumnSettings::SetForTexts(list.Kind));
            set.nSortIdx = reg.ReadIntegerDef(QStringLiteral("SortingIndex"), set.nSortIdx);
            set.nSortOrder = readRange(reg, QStringLiteral("SortingOrder"), set.nSortOrder, 0, 2);
        });
    }
}

bool WriteElementListLayouts(const TAppSymbols &model)
{
    bool ok = writeKey(kElements, true, [&](TRegistry &reg) { reg.WriteInteger(QString(), model.J1939Support() ? 1 : 0); });
    const TSettings &settings = model.Settings();
    for (const TListKey &list : kListKeys) {
        // The write stands to the left of &&, so each list is still written after an earlier one
        // has failed, and ok only collects the results. Turning the operands round would skip the
        // remaining lists after the first failure.
        ok = writeKey(kElements + QLatin1Char('\\') + QLatin1String(list.Name), true, [&](TRegistry &reg) {
            reg.WriteString(QStringLiteral("ColumnWidth"), settings.GetColumnWidthsText(list.Kind));
            reg.WriteString(QStringLiteral("ColumnOrder"), settings.GetColumnOrderText(list.Kind));
            reg.WriteString(QStringLiteral("Columns"), settings.GetVisibleColumnsText(list.Kind));
            const TColSetting &set = settings.ColSetting(TColumnSettings::SetForTexts(list.Kind));
            reg.WriteInteger(QStringLiteral("SortingIndex"), set.nSortIdx);
            reg.WriteInteger(QStringLiteral("SortingOrder"), set.nSortOrder);
        }) && ok;
    }
    return ok;
}

bool WriteEditorSettings(const TGLMisc &misc, const TAppSymbols &model, const TShellOptions &options)
{
    // The names and value types mirror those in ReadEditorSettings. A value written with another
    // type would not be taken back where the reader checks the type first.
    bool ok = writeKey(kGeneral, true, [&](TRegistry &reg) {
        reg.WriteBool(QStringLiteral("ConfirmedReadOnly"), misc.m_fConfirmedReadOnly);
        reg.WriteBool(QStringLiteral("StatusBarVisible"), misc.m_fSBarVisible);
        reg.WriteBool(QStringLiteral("AutoCalcVariableMinMax"), model.AutoCalcMinMax());
        reg.WriteInteger(QStringLiteral("NumberFormat"), misc.m_NumberFrmt);
        reg.WriteInteger(QStringLiteral("ApplicationColorStyle"), misc.m_AppColorStyle);
        reg.WriteBool(QStringLiteral("EditJ1939CanIdDlgHex"), options.EditJ1939CanIdDlgHex);
        reg.WriteString(QStringLiteral("DefaultSymbolFormat"), model.Settings().DefaultFormat());
        reg.WriteInteger(QStringLiteral("DefaultNewSymbolType"), model.Settings().DefaultNewSymbolType());
        reg.WriteInteger(QStringLiteral("DefaultNewSymbolLength"), model.Settings().DefaultNewSymbolLength());
    });
    ok = writeKey(kLayout, true, [&](TRegistry &reg) {
        reg.WriteBinaryData(QStringLiteral("LayoutColors"), misc.WriteColorToStream());
        reg.WriteInteger(QStringLiteral("LayoutTextColor"), qint32(misc.LayoutTextColor()));
        reg.WriteInteger(QStringLiteral("LayoutSelectColor"), qint32(misc.LayoutSelectedColor()));
        reg.WriteInteger(QStringLiteral("LayoutTextStyle"), misc.LayoutTextStyle());
        reg.WriteBool(QStringLiteral("LayoutGridAutoSize"), misc.LayoutGridAutoSize());
        reg.WriteBool(QStringLiteral("LayoutGridAutoDL"), misc.LayoutGridAutoDataLen());
        reg.WriteInteger(QStringLiteral("LayoutGridBitIndex"), misc.LayoutBitIndex());
        reg.WriteInteger(QStringLiteral("DisplayFormatMotorola"), misc.DispFrmtMotorola());
        reg.WriteInteger(QStringLiteral("DisplayFormatIntel"), misc.DispFrmtIntel());
    }) && ok;
    // As with the Layout key, the call comes first so that the element lists are saved even when
    // an earlier key failed.
    ok = WriteElementListLayouts(model) && ok;
    return ok;
}

int ColumnWidthPerMille(int width, int clientWidth)
{
    if (clientWidth <= 0)
        return 0;
    // Adding half the divisor rounds to the nearest per mille: a width of 200 in a client width of
    // 300 gives (200000 + 150) / 300 = 667. The 64-bit product keeps width * 1000 from overflowing
    // an int.
    return int((qint64(width) * 1000 + clientWidth / 2) / clientWidth);
}

bool StoreColumnWidth(TAppSymbols &model, const TListColumn &c)
{
    // A hidden column has no position to store under, and without a client width there is no
    // proportion to compute.
    if (c.VisibleIndex < 0 || c.ClientWidth <= 0)
        return false;
    // csCount is only a starting value: each case below either picks a real set or returns before
    // the width is stored.
    TColumnSetId set = csCount;
    switch (c.ListKind) {
    case 1: set = csSymbols; break;
    case 2:
        if (!c.NodeHasChildren)
            return false;
        set = c.FirstChildIsMux ? csMuxes : csVariables;
        break;
    case 3: set = csVariables; break;
    case 5: set = csEnums; break;
    case 6: set = csMsgKeys; break;
    case 7: set = csMacroKeys; break;
    default: return false;
    }
    // The width is stored as a share of the list and not in pixels, so it does not depend on how
    // wide the list was at the time.
    model.Settings().SetColumnWidth(set, c.VisibleIndex, ColumnWidthPerMille(c.Width, c.ClientWidth));
    return true;
}

QString DbcOptionsKey()
{
    // The version is asked for on each call, so reading and writing use the same key as long as
    // the reported version stays the same. An invalid version leads to the 3.0 key, whatever its
    // major number says.
    const platform::ModuleVersion v = platform::VersionInfo::moduleVersion(QStringLiteral("DbcAddIn"));
    return v.valid && v.major == 6 ? QStringLiteral("Software\\Zent\\VT CANdb-Import Add-in\\6.0")
                                   : QStringLiteral("Software\\Zent\\VT CANdb-Import Add-in\\3.0");
}

void ReadDbcOptions(TGLMisc &misc)
{
    // Both flags are stored as integers, and a number other than 0 counts as true; WriteDbcOptions
    // writes 1 or 0.
    readKey(DbcOptionsKey(), [&](const TRegistry &reg) {
        misc.m_fCANdbOptimizeEnums = reg.ReadIntegerDef(QStringLiteral("OptimizeEnums"), misc.m_fCANdbOptimizeEnums) != 0;
        misc.m_fCANdbAssignMuxVtNames = reg.ReadIntegerDef(QStringLiteral("AssignMuxVtNames"), misc.m_fCANdbAssignMuxVtNames) != 0;
    });
}

bool WriteDbcOptions(const TGLMisc &misc)
{
    // Since canCreate is false, a missing key gives false without a log entry, and the options are
    // then not stored anywhere.
    return writeKey(DbcOptionsKey(), false, [&](TRegistry &reg) {
        reg.WriteInteger(QStringLiteral("OptimizeEnums"), misc.m_fCANdbOptimizeEnums ? 1 : 0);
        reg.WriteInteger(QStringLiteral("AssignMuxVtNames"), misc.m_fCANdbAssignMuxVtNames ? 1 : 0);
    });
}

QRect DefaultWindowBounds(const QRect &screen)
{
    // A screen of 1920 x 1080 at the origin gives 1536 x 864, placed at (192, 108). Adding the
    // screen's own left and top keeps the window on a screen that does not start at (0, 0).
    const int w = screen.width() * 4 / 5, h = screen.height() * 4 / 5;
    return QRect(screen.left() + (screen.width() - w) / 2, screen.top() + (screen.height() - h) / 2, w, h);
}

bool RectOnMonitors(const QRect &rect, const QList<QRect> &monitors)
{
    // Taking the monitors away one after another lets a window that spans two adjoining monitors
    // count as visible, although neither holds it whole. An empty rectangle also passes, as
    // nothing of it is left over.
    QRegion rest(rect);
    for (const QRect &m : monitors)
        rest -= QRegion(m);
    return rest.isEmpty();
}

QRect FitWindowToMonitor(const QRect &rect, const QList<QRect> &monitors)
{
    // The test for an empty list also protects the call to first() below.
    if (monitors.isEmpty() || RectOnMonitors(rect, monitors))
        return rect;
    // The nearest monitor: the largest overlap, else the least distance between centres.
    const QRect *nearest = &monitors.first();
    // An area is at least 0, so starting from -1 makes the first monitor win its comparison and
    // set real values for the others to beat.
    qint64 bestArea = -1, bestDistance = std::numeric_limits<qint64>::max();
    for (const QRect &m : monitors) {
        const QRect overlap = m.intersected(rect);
        const qint64 area = overlap.isEmpty() ? 0 : qint64(overlap.width()) * overlap.height();
        const QPoint d = m.center() - rect.center();
        const qint64 distance = qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
        // Distance counts only when the areas are equal. For a window lying off all monitors each
        // area is 0, so the nearest centre decides. The distances stay squared, which keeps their
        // order without a root.
        if (area > bestArea || (area == bestArea && distance < bestDistance)) {
            nearest = &m;
            bestArea = area;
            bestDistance = distance;
        }
    }
    const QRect &m = *nearest;
    int left = rect.left(), top = rect.top();
    // The size is cut before the position is moved. With a width no larger than the monitor's,
    // pulling the window in from the right cannot push its left edge out again.
    const int width = std::min(rect.width(), m.width()), height = std::min(rect.height(), m.height());
    if (left < m.left())
        left = m.left();
    // The edge is computed as left plus width because QRect::right() is one less than that. On a
    // monitor from 0 to 1920, a window at 1800 with width 800 ends at 2600 and is moved to 1120.
    if (left + width > m.left() + m.width())
        left = m.left() + m.width() - width;
    if (top < m.top())
        top = m.top();
    if (top + height > m.top() + m.height())
        top = m.top() + m.height() - height;
    return QRect(left, top, width, height);
}

TWindowPlacement ReadWindowPlacement(const QRect &screen, const QList<QRect> &monitors)
{
    TWindowPlacement p;
    // The default bounds come first, so they apply without a stored key and also fill in for each
    // single missing value.
    p.Bounds = DefaultWindowBounds(screen);
    readKey(kGeneral, [&](const TRegistry &reg) {
        p.Maximized = reg.ReadBoolDef(QStringLiteral("Maximized"), false);
        const int left = reg.ReadIntegerDef(QStringLiteral("Left"), p.Bounds.left());
        const int top = reg.ReadIntegerDef(QStringLiteral("Top"), p.Bounds.top());
        const int width = reg.ReadIntegerDef(QStringLiteral("Width"), p.Bounds.width());
        const int height = reg.ReadIntegerDef(QStringLiteral("Height"), p.Bounds.height());
        // A width or height that is not positive discards the stored position too, and the default
        // rectangle stays whole.
        if (width > 0 && height > 0)
            p.Bounds = QRect(left, top, width, height);
    });
    // Stored and default bounds are both fitted, since the monitors may have changed since the
    // last save.
    p.Bounds = FitWindowToMonitor(p.Bounds, monitors);
    return p;
}

bool WriteWindowPlacement(const QRect &normalBounds, bool maximized, bool boundsKnown)
{
    return writeKey(kGeneral, true, [&](TRegistry &reg) {
        reg.WriteBool(QStringLiteral("Maximized"), maximized);
        // With unknown bounds only the maximized flag is updated, and the position and size from
        // an earlier save stay in the key.
        if (!boundsKnown)
            return;
        reg.WriteInteger(QStringLiteral("Left"), normalBounds.left());
        reg.WriteInteger(QStringLiteral("Top"), normalBounds.top());
        reg.WriteInteger(QStringLiteral("Width"), normalBounds.width());
        reg.WriteInteger(QStringLiteral("Height"), normalBounds.height());
    });
}

TPanelSizes FitPanelSizes(TPanelSizes s, int clientWidth, int clientHeight, int ribbonHeight)
{
    const int below = clientHeight - ribbonHeight;
    // With a client width of 1000 the navigator gets at most 850: a stored 900 is cut and 600
    // stays. For the height, a client height of 800 and a ribbon of 150 leave 650, so the property
    // area gets at most 550.
    if (s.NavigatorWidth >= clientWidth - 150)
        s.NavigatorWidth = clientWidth - 150;
    if (s.PropertyHeight >= below - 100)
        s.PropertyHeight = below - 100;
    return s;
}

TPanelSizes ReadPanelSizes(int clientWidth, int clientHeight, int ribbonHeight, bool headerShown)
{
    TPanelSizes s;
    // A client area of 1200 x 800 with a ribbon of 150 gives a navigator of 300 and a property
    // area of 650 * 600 / 1000 = 390.
    s.NavigatorWidth = clientWidth / 4;
    s.PropertyHeight = int(qint64(clientHeight - ribbonHeight) * 600 / 1000);
    s.HeaderShown = headerShown;
    readKey(kPanels, [&](const TRegistry &reg) {
        s.NavigatorWidth = reg.ReadIntegerDef(QStringLiteral("LeftClientPanel"), s.NavigatorWidth);
        s.PropertyHeight = reg.ReadIntegerDef(QStringLiteral("TopClientPanel"), s.PropertyHeight);
        s.HeaderShown = reg.ReadBoolDef(QStringLiteral("TopHeaderGradient"), s.HeaderShown);
    });
    // Sizes are stored in pixels, so those saved from a larger window are cut here to suit the
    // present one.
    return FitPanelSizes(s, clientWidth, clientHeight, ribbonHeight);
}

bool WritePanelSizes(const TPanelSizes &s)
{
    // The sizes are written as given; the fitting happens on reading, when the client area of that
    // time is known.
    return writeKey(kPanels, true, [&](TRegistry &reg) {
        reg.WriteInteger(QStringLiteral("LeftClientPanel"), s.NavigatorWidth);
        reg.WriteInteger(QStringLiteral("TopClientPanel"), s.PropertyHeight);
        reg.WriteBool(QStringLiteral("TopHeaderGradient"), s.HeaderShown);
    });
}

QByteArray ReadRibbonState()
{
    QByteArray block;
    readKey(kWindows, [&](const TRegistry &reg) {
        // The block is passed on as raw bytes without being looked into. A value of another type
        // counts as none stored.
        if (reg.GetDataType(QStringLiteral("RibbonSettings")) == TRegDataType::rdBinary)
            block = reg.ReadBinaryData(QStringLiteral("RibbonSettings"));
    });
    return block;
}

bool WriteRibbonState(const QByteArray &state)
{
    return writeKey(kWindows, true, [&](TRegistry &reg) { reg.WriteBinaryData(QStringLiteral("RibbonSettings"), state); });
}

} // namespace symedit
