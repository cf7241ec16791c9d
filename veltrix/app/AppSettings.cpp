/*
 * Keeps the program's settings in fields and moves them between those fields and three registry
 * keys: General, Symbols and J1939. The constructor fills in the defaults, ReadFromRegistry
 * replaces those it can read, and WriteToRegistry and WriteAdvancedSettings each write back their
 * own part. A stored value of the wrong type or range is left out, noted in m_unreadable with the
 * field value used in its place, and not overwritten as long as the setting still has that value.
 * Several setters also correct their input and call a change callback, and the language and debug
 * log setters write to the registry at once.
 */
#include "veltrix/app/AppSettings.h"

#include "common/Debug.h"
#include "common/Format.h"
#include "common/FormatSettings.h"
#include "platform/registry/Registry.h"
#include "veltrix/app/AppTexts.h"
#include "veltrix/app/ProtectedString.h"

namespace {

const QString kGeneral = QStringLiteral("General");
const QString kSymbols = QStringLiteral("Symbols");
const QString kJ1939 = QStringLiteral("J1939");

QString keyPath(const QString &sub)
{
    return QLatin1String(kRegistryRoot) + u'\\' + sub;
}

} // namespace

// The separator is taken before anything can call SetDecSep, which changes the shared format
// settings. Taken later, it could be the user's own choice, and the automatic setting could no
// longer go back to the system's.
TAppSettings::TAppSettings()
{
    m_chOrgDecSep = FormatSettings().DecimalSeparator;
    SetDefaults();
}

// Assigns the fields directly, so no change callback runs and the shared format settings stay as
// they are.
void TAppSettings::SetDefaults()
{
    m_nFirstTimeStartLevel = 0;
    m_nJ1939FirstTimeStartLevel = 0;
    m_StartAction = vtStartActionShowStartPage;
    m_FloatFormat = vtFloatFormatFixed;
    m_nDecimalPlaces = 1;
    m_DecSep = vtDecimalSeparatorAuto;
    m_strTimeFormat = QStringLiteral("hh:nn:ss.zzz.x");
    m_dwConfirmedHints = 0;
    m_bShowSplashScreen = true;
    m_bCloseStartPageOnNewProject = true;
    m_bWindowBorderSnap = true;
    m_nWindowBorderSnapDistance = 10;
    m_fDetectFileChange = true;
    m_fFileReload = false;
    m_fAutoApply = true;
    m_fAutoSaveOnApply = true;
    m_nSignalNameDisplayMode = 0;
    m_bAutoResetSignalValues = false;
    m_nGridUpdateInterval = 100;
    m_strLibraryDir.clear();
    m_strLastProject.clear();
    m_bUpdateCheck = true;
    m_nUpdateCheckInterval = 7;
    m_bProxyAuthentication = false;
    m_strProxyUserName.clear();
    m_strProxyPassword.clear();
    m_strDefaultMuxChar = QStringLiteral("*");
    m_nAutoValuesSortType = 1;
    m_bAutoValuesHexPGNs = false;
    m_strAutoValues.clear();
    // Has to come after the float format and the decimal places are set, since the string is built
    // from both.
    RebuildFloatFmtStr();
}

// Notes a stored value that cannot be used. kept is the value the field goes on with, and mayWrite
// compares against it later; the same message goes to the warnings list and to the debug output.
void TAppSettings::ignored(const QString &key, const QString &name, const QVariant &kept)
{
    m_unreadable.insert(key + u'\\' + name, kept);
    const QString text = ZentFormat(App_SettingIgnoredFmt, {name, keyPath(key)});
    m_warnings << text;
    DebugOut(QStringLiteral("Application"), QStringLiteral("ReadSettingsFromRegistry"), text);
}

// Protects a stored value that could not be read. If DecimalPlaces holds 99, the field stays at 1
// and 1 is noted: a save with 1 leaves the 99 in place, while a save after a change to 3 writes 3.
// Names without a note may be written freely.
bool TAppSettings::mayWrite(const QString &key, const QString &name, const QVariant &current) const
{
    const auto it = m_unreadable.constFind(key + u'\\' + name);
    return it == m_unreadable.constEnd() || *it != current;
}

// Returns true only when the field was set. A missing value is normal and gives no warning; a
// wrong type or a number outside lo to hi, both ends included, goes to ignored() and leaves the
// field alone.
bool TAppSettings::readInt(TRegistry &reg, const QString &key, const QString &name, int *value, int lo, int hi)
{
    if (!reg.ValueExists(name))
        return false;
    if (reg.GetDataType(name) != TRegDataType::rdInteger) {
        ignored(key, name, *value);
        return false;
    }
    const int v = reg.ReadInteger(name);
    if (v < lo || v > hi) {
        ignored(key, name, *value);
        return false;
    }
    *value = v;
    return true;
}

// Any number other than 0 counts as true, so a stored 2 reads as true without a warning.
bool TAppSettings::readBool(TRegistry &reg, const QString &key, const QString &name, bool *value)
{
    if (!reg.ValueExists(name))
        return false;
    if (reg.GetDataType(name) != TRegDataType::rdInteger) {
        ignored(key, name, *value);
        return false;
    }
    *value = reg.ReadInteger(name) != 0;
    return true;
}

// Takes plain and expandable strings alike. The content is not tested here, so callers that need a
// certain form check it themselves.
bool TAppSettings::readString(TRegistry &reg, const QString &key, const QString &name, QString *value)
{
    if (!reg.ValueExists(name))
        return false;
    const TRegDataType type = reg.GetDataType(name);
    if (type != TRegDataType::rdString && type != TRegDataType::rdExpandString) {
        ignored(key, name, *value);
        return false;
    }
    *value = reg.ReadString(name);
    return true;
}

// Reads over the current fields, so a key or a value that is missing leaves the default from
// SetDefaults. Some values go through their setters, because those correct the number or have
// further effects; their callbacks may run during the load.
void TAppSettings::ReadFromRegistry()
{
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    TRegistry reg(KEY_READ);
    if (reg.OpenKeyReadOnly(keyPath(kGeneral))) {
        const QString &k = kGeneral;
        readInt(reg, k, "FirstTimeStartLevel", &m_nFirstTimeStartLevel, kMin, kMax);
        readInt(reg, k, "J1939FirstTimeStartLevel", &m_nJ1939FirstTimeStartLevel, kMin, kMax);
        readInt(reg, k, "StartAction", &m_StartAction, vtStartActionShowStartPage, vtStartActionShowNewProject);
        // Read into copies of the fields, so that a value read wrongly keeps
        // the field's own value in its place.
        int i = m_FloatFormat;
        // The full integer range is let through here since SetFloatFormat itself turns an unknown
        // number into 0. A stored 5 therefore gives format 0 without a warning.
        if (readInt(reg, k, "FloatFormat", &i, kMin, kMax))
            SetFloatFormat(i);
        readInt(reg, k, "DecimalPlaces", &m_nDecimalPlaces, 0, 15);
        i = m_DecSep;
        // The setter is needed for its effect on the shared format settings; setting the field
        // alone would leave formatted numbers with the old separator.
        if (readInt(reg, k, "DecimalSeparator", &i, kMin, kMax))
            SetDecSep(i);
        readString(reg, k, "TimeFormat", &m_strTimeFormat);
        // The hint bits are unsigned but stored as a signed integer. With the top bit set the
        // number is negative, which is why the whole int range is allowed; the cast back restores
        // the same bits.
        i = int(m_dwConfirmedHints);
        if (readInt(reg, k, "ConfirmedHints", &i, kMin, kMax))
            m_dwConfirmedHints = quint32(i);
        readBool(reg, k, "ShowSplashScreen", &m_bShowSplashScreen);
        readBool(reg, k, "CloseStartPageOnNewProject", &m_bCloseStartPageOnNewProject);
        readBool(reg, k, "WindowBorderSnap", &m_bWindowBorderSnap);
        readInt(reg, k, "WindowBorderSnapDistance", &m_nWindowBorderSnapDistance, 0, kMax);
        readBool(reg, k, "DetectFileChange", &m_fDetectFileChange);
        readBool(reg, k, "FileReloadOption", &m_fFileReload);
        readBool(reg, k, "AutoApply", &m_fAutoApply);
        bool b = m_fAutoSaveOnApply;
        if (readBool(reg, k, "AutoSaveOnApply", &b))
            SetAutoSaveOnApply(b);
        readInt(reg, k, "SignalNameDisplayMode", &m_nSignalNameDisplayMode, 0, kMax);
        readBool(reg, k, "AutoResetSignalValues", &m_bAutoResetSignalValues);
        readInt(reg, k, "GridUpdateInterval", &m_nGridUpdateInterval, 10, 1000);
        readString(reg, k, "LibraryDir", &m_strLibraryDir);
        readString(reg, k, "LastProject", &m_strLastProject);
        readBool(reg, k, "UpdateCheck", &m_bUpdateCheck);
        readInt(reg, k, "UpdateCheckInterval", &m_nUpdateCheckInterval, 0, kMax);
        readBool(reg, k, "ProxyAuthentication", &m_bProxyAuthentication);
        readString(reg, k, "ProxyUserName", &m_strProxyUserName);
        QString stored;
        if (readString(reg, k, "ProxyPassword", &stored)
            && !ProtectedString::Unprotect(stored, &m_strProxyPassword)) {
            if (ProtectedString::IsProtectedForm(stored)) {
                // Protected with a key that is lost or a value that was
                // damaged: its text is no password. The stored value stays
                // until the user gives the password anew.
                m_strProxyPassword.clear();
                ignored(k, QStringLiteral("ProxyPassword"), m_strProxyPassword);
            } else {
                // Written by an older version in clear: taken as it is and
                // protected at the next save.
                m_strProxyPassword = stored;
            }
        }
        readString(reg, k, "Style", &m_strStyle);
        // The program brings no dark skin of its own: without a choice it
        // is drawn, and shown, in the light style.
        m_bDarkStyle = m_strStyle.compare(QLatin1String("Dark"), Qt::CaseInsensitive) == 0;
        // The style is written from the flag: that is the value kept.
        const auto style = m_unreadable.find(k + QStringLiteral("\\Style"));
        // readString noted the raw style text, but WriteToRegistry compares with styleName().
        // Without this replacement the two could differ and the save would overwrite the
        // unreadable value.
        if (style != m_unreadable.end())
            *style = styleName();
        readBool(reg, k, "DebugLog", &m_fDebugLog);
        readInt(reg, k, "LastBuild", &m_nLastBuild, kMin, kMax);
        reg.CloseKey();
    }
    if (reg.OpenKeyReadOnly(keyPath(kSymbols))) {
        QString mux = m_strDefaultMuxChar;
        if (readString(reg, kSymbols, "DefaultMuxChar", &mux))
            SetDefaultMuxChar(mux);
        reg.CloseKey();
    }
    if (reg.OpenKeyReadOnly(keyPath(kJ1939))) {
        readInt(reg, kJ1939, "AutoValuesSortType", &m_nAutoValuesSortType, 0, 4);
        readBool(reg, kJ1939, "AutoValuesHexPGNs", &m_bAutoValuesHexPGNs);
        readString(reg, kJ1939, "AutoValues", &m_strAutoValues);
        reg.CloseKey();
    }
    // Needed although SetFloatFormat rebuilds the string too, because the decimal places are read
    // later and directly. With the stored values 1 and 3 the setter builds "%.1e" from the default
    // of 1 place, and this call makes it "%.3e".
    RebuildFloatFmtStr();
}

// A stored language wins over the system's. Since SetLocale stores its choice, the system language
// decides only while nothing usable is stored: "de-AT" gives deu, "fr-FR" gives enu. A stored text
// other than "deu" counts as enu and is replaced by it.
void TAppSettings::ChooseLanguage(const QString &systemLanguage)
{
    QString stored;
    TRegistry reg(KEY_READ);
    if (reg.OpenKeyReadOnly(keyPath(kGeneral))) {
        readString(reg, kGeneral, "Language", &stored);
        // Closed before SetLocale opens the same key for writing through an object of its own.
        reg.CloseKey();
    }
    if (!stored.isEmpty())
        SetLocale(stored == QLatin1String("deu") ? QStringLiteral("deu") : QStringLiteral("enu"));
    else
        SetLocale(systemLanguage.startsWith(QLatin1String("de"), Qt::CaseInsensitive) ? QStringLiteral("deu")
                                                                                       : QStringLiteral("enu"));
}

// Saves the ordinary settings. The refresh interval and the debug log are not among them:
// WriteAdvancedSettings writes those. Each value passes mayWrite, so a stored value that could not
// be read outlives a save that changes nothing.
void TAppSettings::WriteToRegistry()
{
    TRegistry reg;
    if (reg.OpenKey(keyPath(kGeneral), true)) {
        const QString &k = kGeneral;
        // The three helpers tie the test and the write together, so both use the same name and
        // value. The name must also be the one used in ReadFromRegistry, or the note about an
        // unreadable value is not found.
        auto wInt = [&](const char *name, int v) { if (mayWrite(k, name, v)) reg.WriteInteger(name, v); };
        auto wBool = [&](const char *name, bool v) { if (mayWrite(k, name, v)) reg.WriteBool(name, v); };
        auto wStr = [&](const char *name, const QString &v) { if (mayWrite(k, name, v)) reg.WriteString(name, v); };
        wInt("StartAction", m_StartAction);
        wStr("Style", styleName());
        wInt("FloatFormat", m_FloatFormat);
        wInt("DecimalPlaces", m_nDecimalPlaces);
        wInt("DecimalSeparator", m_DecSep);
        wStr("TimeFormat", m_strTimeFormat);
        wInt("ConfirmedHints", int(m_dwConfirmedHints));
        wInt("LastBuild", m_nLastBuild);
        wBool("ShowSplashScreen", m_bShowSplashScreen);
        wBool("CloseStartPageOnNewProject", m_bCloseStartPageOnNewProject);
        wBool("WindowBorderSnap", m_bWindowBorderSnap);
        wInt("WindowBorderSnapDistance", m_nWindowBorderSnapDistance);
        wBool("DetectFileChange", m_fDetectFileChange);
        wBool("FileReloadOption", m_fFileReload);
        wBool("AutoApply", m_fAutoApply);
        wBool("AutoSaveOnApply", m_fAutoSaveOnApply);
        wInt("SignalNameDisplayMode", m_nSignalNameDisplayMode);
        wBool("AutoResetSignalValues", m_bAutoResetSignalValues);
        wStr("LibraryDir", m_strLibraryDir);
        wStr("LastProject", m_strLastProject);
        wBool("UpdateCheck", m_bUpdateCheck);
        wInt("UpdateCheckInterval", m_nUpdateCheckInterval);
        wBool("ProxyAuthentication", m_bProxyAuthentication);
        wStr("ProxyUserName", m_strProxyUserName);
        // The test takes the password itself, as ignored() noted it, while the registry receives
        // only the protected form.
        if (mayWrite(k, "ProxyPassword", m_strProxyPassword)) {
            try {
                reg.WriteString("ProxyPassword", ProtectedString::Protect(m_strProxyPassword));
            } catch (const std::exception &e) {
                // Never fall back to clear text: the old stored value stays.
                DebugOut(QStringLiteral("Application"), QStringLiteral("WriteSettingsToRegistry"),
                         QString::fromLocal8Bit(e.what()));
            }
        }
        reg.CloseKey();
    }
    if (reg.OpenKey(keyPath(kSymbols), true)) {
        if (mayWrite(kSymbols, "DefaultMuxChar", m_strDefaultMuxChar))
            reg.WriteString("DefaultMuxChar", m_strDefaultMuxChar);
        reg.CloseKey();
    }
    if (reg.OpenKey(keyPath(kJ1939), true)) {
        if (mayWrite(kJ1939, "AutoValuesSortType", m_nAutoValuesSortType))
            reg.WriteInteger("AutoValuesSortType", m_nAutoValuesSortType);
        if (mayWrite(kJ1939, "AutoValuesHexPGNs", m_bAutoValuesHexPGNs))
            reg.WriteBool("AutoValuesHexPGNs", m_bAutoValuesHexPGNs);
        if (mayWrite(kJ1939, "AutoValues", m_strAutoValues))
            reg.WriteString("AutoValues", m_strAutoValues);
        reg.CloseKey();
    }
}

// Sets the refresh interval to the same 100 that SetDefaults uses and runs the reset functions
// registered by others. Nothing is saved here; that takes a call of WriteAdvancedSettings.
void TAppSettings::ResetAdvancedOptions()
{
    m_nGridUpdateInterval = 100;
    touched(kGeneral, QStringLiteral("GridUpdateInterval"));
    for (const auto &reset : AdvancedOptionResets)
        reset();
    DebugOut(QStringLiteral("Application"), QStringLiteral("ResetAdvancedOptions"),
             QStringLiteral("Advanced options have been reset"));
}

// Saves the settings that WriteToRegistry leaves out. If the key cannot be opened, nothing is
// written and the registered writers are not called.
void TAppSettings::WriteAdvancedSettings()
{
    TRegistry reg;
    if (!reg.OpenKey(keyPath(kGeneral), true))
        return;
    if (mayWrite(kGeneral, "GridUpdateInterval", m_nGridUpdateInterval))
        reg.WriteInteger("GridUpdateInterval", m_nGridUpdateInterval);
    // The writers share this open registry object, and the debug log is written through it after
    // them. A writer must leave the General key open and current.
    for (const auto &write : AdvancedSettingsWriters)
        write(reg);
    if (mayWrite(kGeneral, "DebugLog", m_fDebugLog))
        reg.WriteBool("DebugLog", m_fDebugLog);
    reg.CloseKey();
}

// Only two names exist for writing. Any stored style other than "Dark", whatever its case, is
// shown light and becomes "Windows" at the next save.
QString TAppSettings::styleName() const
{
    return m_bDarkStyle ? QStringLiteral("Dark") : QStringLiteral("Windows");
}

// Builds the format string for floating-point values in two steps: the doubled percent sign
// survives as one and %d takes the number of places. Format 1 with 3 places gives "%.3e". Must be
// called whenever one of the two fields changes.
void TAppSettings::RebuildFloatFmtStr()
{
    static const char *const kFormats[] = {"%%.%df", "%%.%de", "%%.%dg"};
    // Guards the array index: a format outside 0 to 2 uses the first entry.
    const int f = m_FloatFormat >= 0 && m_FloatFormat <= 2 ? m_FloatFormat : 0;
    m_strFloatFmtStr = Format(QString::fromLatin1(kFormats[f]), {m_nDecimalPlaces});
}

// An unknown number is not refused but becomes 0, so 7 selects format 0. The string is rebuilt
// before the callback, which gets the corrected value and may use the new string at once.
void TAppSettings::SetFloatFormat(int value)
{
    touched(kGeneral, "FloatFormat");
    if (value == m_FloatFormat)
        return;
    m_FloatFormat = value > 2 || value < 0 ? 0 : value;
    RebuildFloatFmtStr();
    if (OnFloatFormatChanged)
        OnFloatFormatChanged(m_FloatFormat);
}

// A negative number or the present one changes nothing and calls nobody. The upper limit of 15 is
// not tested here: reading the registry and the property row's setter each check it.
void TAppSettings::SetDecimalPlaces(int value)
{
    if (value == m_nDecimalPlaces || value < 0)
        return;
    touched(kGeneral, "DecimalPlaces");
    m_nDecimalPlaces = value;
    RebuildFloatFmtStr();
    if (OnDecimalPlacesChanged)
        OnDecimalPlacesChanged(value);
}

// Refuses numbers outside 0 to 2 and keeps the old choice. An equal value is not skipped, so the
// shared format settings are set again each time, which also applies a stored value that equals
// the default.
void TAppSettings::SetDecSep(int value)
{
    if (value < 0 || value > 2)
        return;
    touched(kGeneral, "DecimalSeparator");
    m_DecSep = value;
    // Works on a copy of the present settings, so that everything except the separator is kept
    // when they are put back.
    TFormatSettings fs = FormatSettings();
    fs.DecimalSeparator = value == vtDecimalSeparatorPoint ? QChar(u'.')
                        : value == vtDecimalSeparatorComma ? QChar(u',')
                                                           : m_chOrgDecSep;
    SetFormatSettings(fs);
}

// The callback has no argument; a receiver reads the field, which is already set by then.
void TAppSettings::SetTimeFormat(const QString &value)
{
    if (value == m_strTimeFormat)
        return;
    touched(kGeneral, "TimeFormat");
    m_strTimeFormat = value;
    if (OnTimeFormatChanged)
        OnTimeFormatChanged();
}

// Only the first character counts: "abc" gives "a", and "1" is not allowed and gives "*". An empty
// text changes nothing, so the setting always holds exactly one character once it has been set
// here.
void TAppSettings::SetDefaultMuxChar(const QString &value)
{
    if (value.isEmpty())
        return;
    touched(kSymbols, "DefaultMuxChar");
    const QChar c = value.front();
    const bool allowed = QStringLiteral("#%&()*+?@").contains(c) || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    m_strDefaultMuxChar = allowed ? QString(c) : QStringLiteral("*");
}

// The callback runs only on a real change, after the field holds the new value.
void TAppSettings::SetAutoSaveOnApply(bool value)
{
    touched(kGeneral, "AutoSaveOnApply");
    if (value == m_fAutoSaveOnApply)
        return;
    m_fAutoSaveOnApply = value;
    if (OnAutoSaveOnApplyChanged)
        OnAutoSaveOnApplyChanged(value);
}

// A number outside the range falls back to the start page instead of being refused.
void TAppSettings::SetStartAction(int value)
{
    touched(kGeneral, "StartAction");
    m_StartAction = value > vtStartActionShowEmptyEnvironment || value < 0 ? vtStartActionShowStartPage : value;
}

// Takes the number unchecked; reading the registry accepts 0 and above. Receivers are told only
// when it really changes.
void TAppSettings::SetSignalNameDisplayMode(int value)
{
    if (value == m_nSignalNameDisplayMode)
        return;
    m_nSignalNameDisplayMode = value;
    if (OnSignalNameDisplayModeChanged)
        OnSignalNameDisplayModeChanged(value);
}

// Writes the language at once, without waiting for WriteToRegistry, which does not save it.
// ChooseLanguage finds it there at the next start.
void TAppSettings::SetLocale(const QString &value)
{
    m_strLocale = value;
    m_bLanguage = value == QLatin1String("deu") ? 7 : 9;
    TRegistry reg;
    if (reg.OpenKey(keyPath(kGeneral), true)) {
        reg.WriteString("Language", value);
        reg.CloseKey();
    }
}

// Changes only the field. The registry is reached in WriteToRegistry, which protects the text
// first.
void TAppSettings::SetProxyPassword(const QString &value)
{
    touched(kGeneral, "ProxyPassword");
    m_strProxyPassword = value;
}

void TAppSettings::SetLibraryDirectory(const QString &value)
{
    touched(kGeneral, "LibraryDir");
    m_strLibraryDir = value;
}

// Saved at once, so the choice holds even if the program ends without a normal save. An unchanged
// value touches neither the field nor the registry.
void TAppSettings::SetDebugLogEnabled(bool value)
{
    if (value == m_fDebugLog)
        return;
    m_fDebugLog = value;
    TRegistry reg;
    if (reg.OpenKey(keyPath(kGeneral), true)) {
        reg.WriteBool("DebugLog", value);
        reg.CloseKey();
    }
}
