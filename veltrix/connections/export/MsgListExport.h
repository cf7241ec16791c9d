// The export of a receive or transmit list to a fixed-width text file or a
// CSV file: the shown columns of the export's column set, one line per row of
// the list's store that the frame-type outputs select. A file is written
// only for a list with rows and a set with columns; it replaces an older
// file only once it is complete.
#pragma once

#include <QString>
#include <QStringList>

class IExportSettings;
class TMsgList;

namespace MsgListExport {

// Both answer true when the file was written to its end; a failure goes to
// the settings' last-error text and, with showErrors, to a message box.
bool ExportMessagesText(const TMsgList &list, IExportSettings &settings, const QString &fileName, bool showErrors);
bool ExportMessagesCSV(const TMsgList &list, IExportSettings &settings, const QString &fileName, bool showErrors);

// The whole command: the dialog with the proposed name (which it may
// change), then the writer of the chosen mode on the name with its path
// variables expanded. The settings are stored also after a cancelled dialog;
// `confirmed` tells whether the dialog was confirmed.
bool Export(const TMsgList &list, QString &fileName, const QStringList &recentFiles, bool *confirmed = nullptr);

// The name a transmit list's export proposes: the given one, else the most
// recent transmit export, else "$(PrjDir)/XmtMsgs.txt"; without a project
// file "$(PrjDir)" becomes "$(Desktop)".
QString TransmitExportName(const QString &proposedName);
// The transmit lists' export command: Export on that name; a confirmed name
// (as entered, variables unexpanded) joins the program's recent exports.
bool ExportTransmitList(const TMsgList &list, const QString &proposedName);
// The same for the receive list ("$(PrjDir)/RcvMsgs.txt", its own recent exports).
QString ReceiveExportName(const QString &proposedName);
bool ExportReceiveList(const TMsgList &list, const QString &proposedName);

// Makes Export the export command of the transmit windows (the windows sit
// below this module and call it through their seam).
void RegisterWithTransmitWindows();

// One CSV field: quoted (with doubled quotes) only when it holds the
// separator, a quote, CR or LF.
QString CsvField(const QString &text, QChar separator);

} // namespace MsgListExport
