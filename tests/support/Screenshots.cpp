/*
 * Reads a screenshot program's arguments and saves widget pictures, reporting failures on stderr
 * and each written path on stdout.
 */
#include "tests/support/Screenshots.h"

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

#include <cstdio>
#include <cstring>

QString TScreenshotArgs::Path(const QString &name) const { return QDir(out).filePath(name); }

std::optional<TScreenshotArgs> ScreenshotArgs(int argc, char **argv, const char *program)
{
    // The count is tested first, so argv[2] exists when it is compared.
    if (argc < 3 || (std::strcmp(argv[2], "en") != 0 && std::strcmp(argv[2], "de") != 0)) {
        std::fprintf(stderr, "usage: %s <output folder> <en|de>\n", program);
        return std::nullopt;
    }
    TScreenshotArgs args;
    args.out = QString::fromLocal8Bit(argv[1]);
    args.german = std::strcmp(argv[2], "de") == 0;
    QDir().mkpath(args.out);
    return args;
}

bool SaveScreenshot(QWidget *widget, const QString &path)
{
    // Handling events can post new ones, so one round may not be enough for the layout to settle.
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    if (!widget->grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}
