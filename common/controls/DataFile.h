// The raw-data files of the data dialogs: a whole file read into bytes, and
// bytes written beside the old file and put in its place only when whole.
// A failure gives the dialogs' own error text, with the file and the reason.
#pragma once

#include <QByteArray>
#include <QString>

namespace DataFile {

bool Read(const QString &fileName, QByteArray &bytes, QString &error);
bool Write(const QString &fileName, const QByteArray &bytes, QString &error);

} // namespace DataFile
