// ipfdump --dump FILE: the component text tree of FILE on standard output.
// A text that does not parse prints what was read, then
// "ERROR line:column message" on standard error, and exits with 1.
#include "addins/gaugepanel/controls/ComponentTextDump.h"
#include "addins/gaugepanel/controls/ComponentTextParser.h"

#include <QFile>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    if (argc != 3 || std::strcmp(argv[1], "--dump") != 0) {
        std::fprintf(stderr, "usage: ipfdump --dump FILE\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "ipfdump: cannot open %s: %s\n", argv[2], qPrintable(file.errorString()));
        return 2;
    }
    const QByteArray text = file.readAll();
    std::vector<TTextObject> objects;
    TTextError error;
    const bool ok = TComponentTextParser::Parse(text, objects, error);
    const QByteArray dump = ComponentTextDump::Dump(objects);
    std::fwrite(dump.constData(), 1, size_t(dump.size()), stdout);
    std::fflush(stdout);
    if (!ok) {
        std::fprintf(stderr, "ERROR %d:%d %s\n", error.Line, error.Column, error.Message.toUtf8().constData());
        return 1;
    }
    return 0;
}
