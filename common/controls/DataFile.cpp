#include "common/controls/DataFile.h"

#include "common/FileWrite.h"
#include "common/SaveFile.h"
#include "common/ZentResourceStrings.h"
#include "common/controls/ControlsTexts.h"

#include <QFile>

namespace DataFile {

bool Read(const QString &fileName, QByteArray &bytes, QString &error)
{
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly)) {
        bytes = file.readAll();
        if (file.error() == QFileDevice::NoError)
            return true;
    }
    error = ZentFormat(ControlsTexts::DlgEditData_ReadError, {fileName, file.errorString()});
    return false;
}

bool Write(const QString &fileName, const QByteArray &bytes, QString &error)
{
    TSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly) && FileWrite::WriteAll(file, bytes) && file.commit())
        return true;
    error = ZentFormat(ControlsTexts::DlgEditData_WriteError, {fileName, file.errorString()});
    return false;
}

} // namespace DataFile
