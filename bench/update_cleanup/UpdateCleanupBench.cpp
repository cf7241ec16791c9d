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

namespace {

double deleteOurs(const QString &root)
{
    std::vector<QByteArray> names;
    for (int f = 0; f < kFolders; ++f)
        names.push_back(QFile::encodeName(QStringLiteral("Old %1").arg(f)));
    const int fd = ::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QElapsedTimer timer;
    timer.start();
    const int deleted = fd >= 0 ? UpdateCleanup::DeleteFolders(fd, root, names) : 0;
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (fd >= 0)
        ::close(fd);
    return deleted == kFolders ? seconds : -1;
}

double deleteWithRm(const QString &root)
{
    QElapsedTimer timer;
    timer.start();
    QString error;
    const int rc = platform::ChildProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), root},
                                                   platform::kInfinite, QString(), &error);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (rc != 0)
        std::fprintf(stderr, "rm: %d %s\n", rc, qPrintable(error));
    return rc == 0 ? seconds : -1;
}

} // namespace

int main()
{
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-update-cleanup-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a folder in %s\n", qPrintable(QDir::currentPath()));
        return 1;
    }
    // Two rounds, the second in the other order, so that neither side gains
    // from caches the other warmed.
    double ours = 0, theirs = 0;
    long long entries = 0;
    for (int round = 0; round < 2; ++round) {
        const QString a = dir.filePath(QStringLiteral("ours%1/").arg(round));
        const QString b = dir.filePath(QStringLiteral("theirs%1").arg(round));
        entries += buildTree(a);
        buildTree(b);
        ::sync();
        const double first = round == 0 ? deleteOurs(a) : deleteWithRm(b);
        const double second = round == 0 ? deleteWithRm(b) : deleteOurs(a);
        const double o = round == 0 ? first : second, t = round == 0 ? second : first;
        if (o < 0 || t < 0) {
            std::fprintf(stderr, "a delete failed\n");
            return 1;
        }
        ours += o;
        theirs += t;
    }
    std::printf("BENCH update_cleanup.files_per_s %.0f files/s\n", double(entries) / ours);
    std::printf("BENCH update_cleanup.rm_files_per_s %.0f files/s\n", double(entries) / theirs);
    std::printf("BENCH update_cleanup.ratio_to_rm %.2f x\n", theirs / ours);
    return 0;
}
