#include "common/FileWrite.h"

#include <QIODevice>

bool FileWrite::WriteAll(QIODevice &file, const char *data, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        const qint64 n = file.write(data + done, size - done);
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

bool FileWrite::WriteAll(QIODevice &file, const QByteArray &bytes)
{
    return WriteAll(file, bytes.constData(), bytes.size());
}
