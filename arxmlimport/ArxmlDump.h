#pragma once
// A plain text of what a read found, line by line and in a fixed order, so
// that readers can be compared: "C" per cluster, "F" per frame, "S" per
// signal and "V" per value-table entry (UTF-8, LF, bytewise sorts).

#include "arxmlimport/canmatrix_impl.h"

#include <QByteArray>

#include <string>

namespace arxml {

// The shortest text that reads back as the same double, in the form of
// Python's float repr, less a trailing ".0"; -0 is "0".
std::string NumberText(double value);
// Double-quoted with \\ \" \r \n \t and \xHH for the other control bytes.
std::string QuotedText(const QString &text);

// `withClusters`: a "C" line per cluster and the receivers of each signal.
QByteArray DumpClusters(const canmatrix::TcanClusters &clusters, bool withClusters);

} // namespace arxml
