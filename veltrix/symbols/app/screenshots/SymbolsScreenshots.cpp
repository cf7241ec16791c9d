// Renders the question that applying a symbol file outside the project
// folder asks (copy or link) to PNG files, in English or German, for a
// check by eye (take-screenshots.sh).
#include "veltrix/symbols/SymbolsTexts.h"
#include "veltrix/symbols/app/SymbolsApply.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const bool german = argc > 2 && QString::fromLatin1(argv[2]) == QLatin1String("de");
    SymbolsTexts::ApplyLanguage(german ? 7 : 9);
    QDir().mkpath(out);
    QPushButton *copy = nullptr, *link = nullptr;
    std::unique_ptr<QMessageBox> box = SymbolsApply::MakeAddToProjectBox(&copy, &link);
    box->show();
    app.processEvents();
    const QString file = QDir(out).filePath(german ? QStringLiteral("add-to-project-de.png")
                                                   : QStringLiteral("add-to-project-en.png"));
    if (!box->grab().save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return 1;
    }
    return 0;
}
