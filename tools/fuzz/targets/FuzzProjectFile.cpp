// libFuzzer entry for the project file reader: a broken file leaves the
// project empty with an error naming the file, never a crash.
#include "projectsystem/ProjectFile.h"
#include "projectsystem/Project_Impl.h"

#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Fuzz.vtproj"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    TProject project;
    TProjectFile::load(project, path);
    return 0;
}
