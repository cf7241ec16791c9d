/*
 * Works out from a list which modes, time formats, outputs and columns its export offers, then
 * keeps the choices between runs. The constructor classifies the list as receive or transmit and
 * as CAN or J1939. Those two flags pick the column sets and also the registry key, so each of the
 * four combinations remembers its own settings. Load runs at the end of construction and Store in
 * the destructor, both only when the registry is in use. In between, the export dialog edits this
 * same object.
 */
#include "veltrix/connections/export/MsgListExportSettings.h"

#include "veltrix/connections/MsgList.h"
#include "veltrix/connections/RcvMessages.h"
#include "veltrix/connections/XmtTexts.h"
#include "veltrix/trace/ui/ExportDataDialog.h"

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryFields.h"

#include <QApplication>

namespace {

// One row of the table below: strings of one-letter column codes. The allowed set is what a user
// may show, the visible set what is shown before any choice is stored. Each CSV set is its text
// counterpart plus V, the variables column, because the text file places variable values by the
// alignment setting instead.
struct TColumnSets {
    const char *textAllowed, *textVisible, *csvAllowed, *csvVisible;
};

// By list kind (receive, transmit) and J1939.
const TColumnSets kSets[2][2] = {
    {{"lbBgXIYLNSDPiymCx", "bXSYND", "lbBgXIYLNSDPiymCxV", "bXSYNDV"},
     {"lbBgXIYLNSDPiymCrpgsodex", "bXSYNDrpsd", "lbBgXIYLNSDPiymCrpgsodexV", "bXSYNDVrpsd"}},
    {{"lbBgXIYLNSDPCxTcn", "bXSYND", "lbBgXIYLNSDPCxVTcn", "bXSYNDV"},
     {"lbBgXIYLNSDPCrpgsodexTcn", "bXSYNDrpsd", "lbBgXIYLNSDPCrpgsodexTcnV", "bXSYNDVrpsd"}},
};
// Indexed by list kind only: the J1939 letters are part of both orders, so CAN and J1939 sets
// share one. The CSV orders add V at the end.
const char *const kTextOrder[2] = {"xbBgXISqYrpgsodePiymClLND", "xbBgXISqYrpgsodePClTcnLND"};
const char *const kCsvOrder[2] = {"xbBgXISqYrpgsodePiymClLNDV", "xbBgXISqYrpgsodePClTcnLNDV"};

using RegistryFields::ReadBool;
using RegistryFields::ReadEnum;

} // namespace

// Any list that is not a TRcvMessages counts as a transmit list. The J1939 flag is taken once,
// here; messages added to the list later change neither the columns nor the key of this object.
TMsgListExportSettings::TMsgListExportSettings(const TMsgList &list, bool useRegistry)
    : m_receive(dynamic_cast<const TRcvMessages *>(&list) != nullptr), m_j1939(list.HasJ1939Messages()),
      m_useRegistry(useRegistry)
{
    // The masks limit what can be chosen, one bit per enum value.
    m_modeMask = maskBit(emMessagesText) | maskBit(emMessagesCSV);
    m_timeFormatMask = maskBit(etfAbsoluteFormatted) | maskBit(etfAbsoluteRaw);
    m_outputMask = maskBit(moDataFrames) | maskBit(moRTRFrames);
    if (m_receive)
        m_outputMask |= maskBit(moErrorFrames) | maskBit(moErrorCounters);
    m_textExt = QStringLiteral(".txt");
    m_timeFormat = etfAbsoluteFormatted;
    // A transmit list with J1939 messages, for example, takes kSets[1][1] and kTextOrder[1].
    const TColumnSets &s = kSets[m_receive ? 0 : 1][m_j1939 ? 1 : 0];
    const int kind = m_receive ? 0 : 1;
    m_textColumns = std::make_unique<TMsgListColumns>(QLatin1String(s.textAllowed), QStringLiteral("TextColumns"),
                                                      QLatin1String(s.textVisible), QLatin1String(kTextOrder[kind]));
    m_csvColumns = std::make_unique<TMsgListColumns>(QLatin1String(s.csvAllowed), QStringLiteral("CSVColumns"),
                                                     QLatin1String(s.csvVisible), QLatin1String(kCsvOrder[kind]));
    // Switched off before Load, so that the first read already leaves the widths out.
    m_textColumns->SetStoreColumnWidths(false);
    m_csvColumns->SetStoreColumnWidths(false);
    // Has to come last: Load needs both flags for the key and both column objects to read into,
    // and it overrides the defaults set above.
    if (m_useRegistry)
        Load();
}

TMsgListExportSettings::~TMsgListExportSettings()
{
    if (m_useRegistry)
        Store();
}

QString TMsgListExportSettings::RegistryKey(bool receive, bool j1939)
{
    // A receive list without J1939 messages gives "RcvExportSettingsCAN" as the last part of the
    // key.
    return QStringLiteral("Software\\Zent\\Veltrix\\6.0\\RcvXmt\\%1ExportSettings%2")
        .arg(receive ? QStringLiteral("Rcv") : QStringLiteral("Xmt"), j1939 ? QStringLiteral("J1939") : QStringLiteral("CAN"));
}

QString TMsgListExportSettings::TextFileFilter() const { return ZentGetResourceString(MsgListExport_TextFileFilter); }

void TMsgListExportSettings::Load()
{
    const QString key = RegistryKey(m_receive, m_j1939);
    TRegistry reg(KEY_READ);
    // When the key cannot be opened, the values keep their defaults. The columns are read after
    // this block in either case, through their own calls on the same key.
    if (reg.OpenKeyReadOnly(key)) {
        ReadEnum(reg, "ExportMode", 2, m_mode);
        ReadEnum(reg, "TimeFormat", 5, m_timeFormat);
        ReadEnum(reg, "DecimalSeparator", 2, m_decimal);
        ReadBool(reg, "MessagesDataFrames", m_data);
        ReadBool(reg, "MessagesRTRFrames", m_rtr);
        ReadBool(reg, "MessagesErrorFrames", m_errorFrames);
        ReadBool(reg, "MessagesErrorCounters", m_errorCounters);
        ReadBool(reg, "MessagesMarkedVariables", m_marked);
        ReadBool(reg, "MessagesQualifiedNames", m_qualified);
        ReadBool(reg, "MessagesTextHeader", m_header);
        ReadBool(reg, "MessagesTextOutputVariables", m_outputVariables);
        ReadEnum(reg, "MessagesTextVariablesAlignment", 3, m_alignment);
        // Taken within their range only: a separator beyond the known ones
        // would reach the writers as a value no branch handles.
        ReadEnum(reg, "CSVColumnSeparator", 2, m_columnSeparator);
        ReadEnum(reg, "CSVTimeColumn", 1, m_timeColumn);
        ReadBool(reg, "CSVColumnHeadings", m_headings);
    }
    m_textColumns->ReadSettingsFromRegistry(key);
    m_csvColumns->ReadSettingsFromRegistry(key);
}

void TMsgListExportSettings::Store() const
{
    const QString key = RegistryKey(m_receive, m_j1939);
    TRegistry reg;
    if (reg.OpenKey(key, true)) {
        // The value names here and in Load must stay the same, or a setting silently falls back to
        // its default on the next run.
        reg.WriteInteger(QStringLiteral("ExportMode"), m_mode);
        reg.WriteInteger(QStringLiteral("TimeFormat"), m_timeFormat);
        reg.WriteInteger(QStringLiteral("DecimalSeparator"), m_decimal);
        reg.WriteBool(QStringLiteral("MessagesDataFrames"), m_data);
        reg.WriteBool(QStringLiteral("MessagesRTRFrames"), m_rtr);
        reg.WriteBool(QStringLiteral("MessagesErrorFrames"), m_errorFrames);
        reg.WriteBool(QStringLiteral("MessagesErrorCounters"), m_errorCounters);
        reg.WriteBool(QStringLiteral("MessagesMarkedVariables"), m_marked);
        reg.WriteBool(QStringLiteral("MessagesQualifiedNames"), m_qualified);
        reg.WriteBool(QStringLiteral("MessagesTextHeader"), m_header);
        reg.WriteBool(QStringLiteral("MessagesTextOutputVariables"), m_outputVariables);
        reg.WriteInteger(QStringLiteral("MessagesTextVariablesAlignment"), m_alignment);
        reg.WriteInteger(QStringLiteral("CSVColumnSeparator"), m_columnSeparator);
        reg.WriteInteger(QStringLiteral("CSVTimeColumn"), m_timeColumn);
        reg.WriteBool(QStringLiteral("CSVColumnHeadings"), m_headings);
    }
    m_textColumns->WriteSettingsToRegistry(key);
    m_csvColumns->WriteSettingsToRegistry(key);
}

bool TMsgListExportSettings::ShowExportDialog(QString &fileName, const QStringList &recentFiles)
{
    // The dialog works on a copy of the name, so a cancel leaves the caller's name as it was. The
    // settings have no such copy: the dialog gets this object itself.
    QString chosen = fileName;
    if (!TExportDataDialog::Execute(QApplication::activeWindow(), *this, chosen, recentFiles))
        return false;
    fileName = chosen;
    return true;
}
