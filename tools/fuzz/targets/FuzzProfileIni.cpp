// libFuzzer entry for profile ini files (the RP1210 adapters' "MivoRP32.ini"
// and its vendor files): any bytes load without a crash; what is written
// loads to the same text; a value written into any section reads back as
// written, and the other lines stay as they were.
#include "platform/mivorp/ProfileIni.h"

#include <cstdlib>

namespace {

void writeAndReadBack(TProfileIni &ini, const QString &section)
{
    const QString key = QStringLiteral("DeviceParams"), value = QStringLiteral("Virtual1, 250");
    const QString other = ini.ReadString(QStringLiteral("VendorInformation"), QStringLiteral("Devices"));
    ini.WriteString(section, key, value);
    if (ini.ReadString(section, key) != value)
        std::abort();
    if (section.compare(QStringLiteral("VendorInformation"), Qt::CaseInsensitive) != 0
        && ini.ReadString(QStringLiteral("VendorInformation"), QStringLiteral("Devices")) != other)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TProfileIni ini;
    ini.LoadFromData(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const QByteArray text = ini.Data();
    TProfileIni again;
    again.LoadFromData(text);
    if (again.Data() != text)
        std::abort();
    // Section names as the adapters use them, and one taken from the input.
    writeAndReadBack(again, QStringLiteral("DeviceInformation1"));
    const qsizetype open = text.indexOf('['), close = text.indexOf(']', open + 1);
    if (open >= 0 && close > open) {
        const QString name = QString::fromLatin1(text.mid(open + 1, close - open - 1)).trimmed();
        if (!name.isEmpty() && !name.contains(QLatin1Char('\n')) && !name.contains(QLatin1Char('\r'))
            && !name.contains(QLatin1Char(']')))
            writeAndReadBack(again, name);
    }
    return 0;
}
