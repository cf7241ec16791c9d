// ipfdump --dump FILE: the component text tree of FILE on standard output.
// FILE is a panel, style or clipboard text, or a panel as the main program
// saves it, with its header lines ("CLSID = {...}", after a byte-order mark
// for non-ASCII content) in front. A text that does not parse prints only
// "ERROR line:column message" on standard error, the line counted in FILE,
// and exits with 1.
#include "addins/gaugepanel/controls/ComponentTextDump.h"
#include "addins/gaugepanel/controls/ComponentTextParser.h"
#include "veltrix/app/AddInDocFormat.h"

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
    const QByteArray whole = file.readAll();
    int headerLines = 0;
    const QByteArray text = whole.mid(AddInDocFormat::ContentStart(whole, &headerLines));
    std::vector<TTextObject> objects;
    TTextError error;
    // A refused file prints nothing but the error: a half tree on standard
    // output would read as the file's content to whoever compares dumps.
    if (!TComponentTextParser::Parse(text, objects, error)) {
        std::fprintf(stderr, "ERROR %d:%d %s\n", error.Line + headerLines, error.Column,
                     error.Message.toUtf8().constData());
        return 1;
    }
    const QByteArray dump = ComponentTextDump::Dump(objects);
    std::fwrite(dump.constData(), 1, size_t(dump.size()), stdout);
    std::fflush(stdout);
    return 0;
}
