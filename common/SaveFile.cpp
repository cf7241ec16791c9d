#include "common/SaveFile.h"

#include <cerrno>

bool TSaveFile::commit()
{
    errno = 0;
    if (!flush()) {
        // The device's own text is empty here ("Unknown error"): the
        // system's reason is still in errno.
        if (const int reason = errno)
            setErrorString(qt_error_string(reason));
        return false;
    }
    // A write that failed before keeps its reason, which the close inside
    // QSaveFile::commit would clear.
    const bool failedBefore = error() != NoError;
    const QString before = errorString();
    if (QSaveFile::commit())
        return true;
    if (failedBefore)
        setErrorString(before);
    return false;
}
