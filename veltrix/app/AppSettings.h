// The settings the application object keeps for the whole program, below
// "Software\Zent\Veltrix\6.0" of the current user: defaults, reading at start,
// the setters with their range rules, and writing back at the end.
#pragma once

#include "typelibs/Veltrix6Constants.h"

#include <QChar>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

class TRegistry;

inline constexpr const char *kRegistryRoot = "Software\\Zent\\Veltrix\\6.0";

class TAppSettings
{
public:
    TAppSettings();

    // Key "General"
    int m_nFirstTimeStartLevel = 0;
    int m_nJ1939FirstTimeStartLevel = 0;
    int m_StartAction = vtStartActionShowStartPage;
    int m_FloatFormat = vtFloatFormatFixed;
    int m_nDecimalPlaces = 1;
    int m_DecSep = vtDecimalSeparatorAuto;
    QString m_strTimeFormat;
    quint32 m_dwConfirmedHints = 0;
    bool m_bShowSplashScreen = true;
    bool m_bCloseStartPageOnNewProject = true;
    bool m_bWindowBorderSnap = true;
    int m_nWindowBorderSnapDistance = 10;
    bool m_fDetectFileChange = true;
    bool m_fFileReload = false;
    bool m_fAutoApply = true;
    bool m_fAutoSaveOnApply = true;
    int m_nSignalNameDisplayMode = 0;
    bool m_bAutoResetSignalValues = false;
    int m_nGridUpdateInterval = 100;
    QString m_strLibraryDir;
    QString m_strLastProject;
    bool m_bUpdateCheck = true;
    int m_nUpdateCheckInterval = 7;
    bool m_bProxyAuthentication = false;
    QString m_strProxyUserName;
    QString m_strProxyPassword;       // plain text in memory only
    QString m_strLocale;              // "deu" or "enu"
    QString m_strStyle;               // "Dark", "Windows" or empty (not stored)
    bool m_bDarkStyle = false;
    bool m_fDebugLog = false;
    int m_nLastBuild = 0;
    // Key "Symbols"
    QString m_strDefaultMuxChar;
    // Key "J1939"
    int m_nAutoValuesSortType = 1;
    bool m_bAutoValuesHexPGNs = false;
    QString m_strAutoValues;

    // Derived
    QString m_strFloatFmtStr;
    QChar m_chOrgDecSep;
    int m_bLanguage = 9;              // 7 German, 9 English

    // Told of changes that other parts follow (the symbols manager, the
    // events hub, the main window); empty functions are not called.
    std::function<void(int)> OnFloatFormatChanged;      // float format
    std::function<void(int)> OnDecimalPlacesChanged;
    std::function<void()> OnTimeFormatChanged;
    std::function<void(bool)> OnAutoSaveOnApplyChanged;
    std::function<void(int)> OnSignalNameDisplayModeChanged;   // the watch window refreshes

    void SetDefaults();
    // Reads the three keys; values of a wrong type or range keep their
    // default, are listed in Warnings() and are not written back by
    // Write() unless they are set anew.
    void ReadFromRegistry();
    // The language rule: a stored "deu" stays, any other stored text becomes
    // "enu"; nothing stored: the system's user-interface language decides.
    void ChooseLanguage(const QString &systemLanguage);
    void WriteToRegistry();
    QStringList Warnings() const { return m_warnings; }

    void SetFloatFormat(int value);
    void SetDecimalPlaces(int value);
    void SetDecSep(int value);
    void SetTimeFormat(const QString &value);
    void SetDefaultMuxChar(const QString &value);
    void SetAutoSaveOnApply(bool value);
    void SetStartAction(int value);
    void SetSignalNameDisplayMode(int value);
    void SetLocale(const QString &value);
    // The password given anew is written at the next save, also over a
    // stored value that did not open.
    void SetProxyPassword(const QString &value);
    void SetLibraryDirectory(const QString &value);
    void SetDebugLogEnabled(bool value);
    bool CheckShowHint(quint32 hintId) const { return (m_dwConfirmedHints & hintId) == 0; }
    void ConfirmHint(quint32 hintId) { m_dwConfirmedHints |= hintId; }
    void RebuildFloatFmtStr();

    // The advanced options (IApplication.ResetAdvancedOptions and
    // WriteAdvancedSettings). The connections, the transmit scheduler and
    // the standard macros add their own part when they are built: a reset
    // step, and a writer that writes into the open "General" key.
    std::vector<std::function<void()>> AdvancedOptionResets;
    std::vector<std::function<void(TRegistry &general)>> AdvancedSettingsWriters;
    void ResetAdvancedOptions();
    void WriteAdvancedSettings();

private:
    QStringList m_warnings;
    // "Key\Value" of values read wrongly, with the value kept in their
    // place: such a value is written back only once it was changed, by a
    // setter or by any other part that assigns the field.
    QHash<QString, QVariant> m_unreadable;

    QString styleName() const;        // the stored form of the style
    bool readInt(TRegistry &reg, const QString &key, const QString &name, int *value, int lo, int hi);
    bool readBool(TRegistry &reg, const QString &key, const QString &name, bool *value);
    bool readString(TRegistry &reg, const QString &key, const QString &name, QString *value);
    void ignored(const QString &key, const QString &name, const QVariant &kept);
    bool mayWrite(const QString &key, const QString &name, const QVariant &current) const;
    void touched(const QString &key, const QString &name) { m_unreadable.remove(key + u'\\' + name); }
};
