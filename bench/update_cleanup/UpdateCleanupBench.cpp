// Deleting old updates against rm -rf of an identical tree on the same file
// system in the same run: both are bound by unlinkat, so the ratio tells
// what the descriptor walk costs on top.
#include "platform/win/ChildProcess.h"
#include "tools/UpdateCleanup/UpdateCleanup.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kFolders = 100;
constexpr int kFilesPerFolder = 1000;

// Makes kFolders folders of kFilesPerFolder files each below `root`, a tenth
// of them two levels down; gives the number of entries made.
long long buildTree(const QString &root)
{
    long long entries = 0;
    QDir().mkpath(root);
    for (int f = 0; f < kFolders; ++f) {
        const QByteArray folder = QFile::encodeName(root + QStringLiteral("/Old %1").arg(f));
        const QByteArray nested = folder + "/sub/deeper";
        QDir().mkpath(QFile::decodeName(nested));
        entries += 3;
        for (int i = 0; i < kFilesPerFolder; ++i) {
            const bool deep = i % 10 == 0;
            const QByteArray path = (deep ? nested : folder) + "/file" + QByteArray::number(i);
            const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            if (fd >= 0)
                ::close(fd);
            ++entries;
        }
    }
    return entries;
}

} // namespace

int main()
{
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-update-cleanup-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a folder in %s\n", qPrintable(QDir::currentPath()));
        return 1;
    }
    const QString ours = dir.filePath(QStringLiteral("ours/"));
    const QString theirs = dir.filePath(QStringLiteral("theirs"));
    const long long entries = buildTree(ours);
    buildTree(theirs);
    ::sync();

    std::vector<QByteArray> names;
    for (int f = 0; f < kFolders; ++f)
        names.push_back(QFile::encodeName(QStringLiteral("Old %1").arg(f)));
    const int fd = ::open(QFile::encodeName(ours).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QElapsedTimer timer;
    timer.start();
    const int deleted = fd >= 0 ? UpdateCleanup::DeleteFolders(fd, ours, names) : 0;
    const double oursS = double(timer.nsecsElapsed()) / 1e9;
    if (fd >= 0)
        ::close(fd);

    timer.restart();
    QString error;
    const int rc = platform::ChildProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), theirs},
                                                   platform::kInfinite, QString(), &error);
    const double theirsS = double(timer.nsecsElapsed()) / 1e9;
    if (deleted != kFolders || rc != 0) {
        std::fprintf(stderr, "deleted %d of %d folders; rm: %d %s\n", deleted, kFolders, rc, qPrintable(error));
        return 1;
    }
    std::printf("BENCH update_cleanup.files_per_s %.0f files/s\n", double(entries) / oursS);
    std::printf("BENCH update_cleanup.rm_files_per_s %.0f files/s\n", double(entries) / theirsS);
    std::printf("BENCH update_cleanup.ratio_to_rm %.2f x\n", theirsS / oursS);
    return 0;
}
