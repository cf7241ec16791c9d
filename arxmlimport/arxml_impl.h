#pragma once
// Reads an AUTOSAR XML file (versions 3 and 4, with or without a namespace
// prefix) into one CAN matrix per CAN cluster. References between elements
// (elements whose name ends in "-REF", holding a "/"-separated path of
// SHORT-NAMEs) are resolved through an index of all named elements built
// first. Every read has its own state: reads on several threads do not meet.

#include "arxmlimport/canmatrix_impl.h"

#include <QHash>
#include <QString>

#include <atomic>
#include <stdexcept>

namespace arxml {

// An error that ends a read: a file that cannot be opened or parsed, a
// cluster name given twice, a stop request. Line and column are 0 when the
// error has no place in the file.
class EArxmlError : public std::runtime_error
{
public:
    EArxmlError(const QString &message, int line = 0, int column = 0)
        : std::runtime_error(message.toStdString()), m_message(message), m_line(line), m_column(column) {}
    const QString &Message() const { return m_message; }
    int Line() const { return m_line; }
    int Column() const { return m_column; }

private:
    QString m_message;
    int m_line, m_column;
};

using TReadOptions = QHash<QString, bool>;  // the only key: "arxmlIgnoreClusterInfo"

struct TReadContext
{
    canmatrix::TcanLogger *log = nullptr;         // required
    std::atomic_int *progress = nullptr;          // 0 ... 100, optional
    const std::atomic_bool *stop = nullptr;       // raised: the read ends with EArxmlError
};

// Adds one matrix per cluster; true when `clusters` then holds at least one.
// Messages go to the context's log; errors that end the read are thrown as
// EArxmlError (the clusters stored so far stay).
bool ReadArxmlFile(const QString &fileName, const TReadOptions &options, canmatrix::TcanClusters &clusters,
                   const TReadContext &context);
// The same for a document in memory; `fileName` only names it in messages.
// The data is let go once parsed (a caller's shared copy stays).
bool ReadArxmlData(QByteArray data, const QString &fileName, const TReadOptions &options,
                   canmatrix::TcanClusters &clusters, const TReadContext &context);

} // namespace arxml
