// A QSaveFile whose commit checks that every byte reached the file.
// QSaveFile::commit writes out what it still buffers without looking at how
// that went: a write the system stops short (a full disk, a file size limit)
// put a cut file in the old one's place and reported success. Here the rest
// is flushed first; a failure keeps the old file, says why in errorString(),
// and the temporary file goes with the object.
#pragma once

#include <QSaveFile>

class TSaveFile final : public QSaveFile
{
public:
    using QSaveFile::QSaveFile;

    // Hides QSaveFile::commit with the checked one.
    bool commit();
};
