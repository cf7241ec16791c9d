#include "symedit/ui/SymbolFileText.h"

#include "common/SaveFile.h"

#include <QFile>

namespace symedit {

namespace {
const QByteArray kBom("\xEF\xBB\xBF", 3);
}

bool TSymbolFileText::Load(const QString &fileName, QString &error)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        error = f.errorString();
        return false;
    }
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        error = f.errorString();
        return false;
    }
    byteOrderMark = bytes.startsWith(kBom);
    if (byteOrderMark)
        bytes.remove(0, kBom.size());
    crlf = bytes.contains("\r\n");
    text = QString::fromUtf8(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return true;
}

bool TSymbolFileText::Save(const QString &fileName, QString &error) const
{
    TSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly)) {
        error = f.errorString();
        return false;
    }
    QString out = text;
    if (crlf)
        out.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    if (byteOrderMark)
        f.write(kBom);
    f.write(out.toUtf8());
    if (!f.commit()) {
        error = f.errorString();
        return false;
    }
    return true;
}

} // namespace symedit
