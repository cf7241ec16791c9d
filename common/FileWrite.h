// Writing a whole buffer to a file device. The system may take fewer bytes
// than asked without reporting an error (a full disk, a file size limit); a
// caller that compares the count alone then has only the device's empty
// "Unknown error" to show.
#pragma once

#include <QByteArray>

class QIODevice;

namespace FileWrite {

// Writes every byte, continuing a short write until the system refuses
// more, so that a failure leaves the system's reason in the device's
// errorString().
bool WriteAll(QIODevice &file, const QByteArray &bytes);
bool WriteAll(QIODevice &file, const char *data, qint64 size);

} // namespace FileWrite
