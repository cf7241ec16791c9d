#pragma once
// A plain text of what a read found, line by line and in a fixed order, so
// that readers can be compared: "C" per cluster, "F" per frame, "S" per
// signal and "V" per value-table entry (UTF-8, LF, bytewise sorts).

#include "arxmlimport/canmatrix_impl.h"

#include <QByteArray>

namespace arxml {

// `withClusters`: the receivers of each signal (a read by cluster finds them).
QByteArray DumpClusters(const canmatrix::TcanClusters &clusters, bool withClusters);

} // namespace arxml
