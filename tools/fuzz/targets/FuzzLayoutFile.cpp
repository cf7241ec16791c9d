// libFuzzer entry for layout files: the ini text and the dock zones kept in
// it. Any bytes load without a crash; a written text loads and writes again
// to the same text (the first write may settle stray carriage returns), and
// zones that decode encode to bytes that decode to the same entries.
#include "common/IniFile.h"
#include "veltrix/ui/main/DockZones.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TMemIniFile ini;
    ini.SetText(QString::fromUtf8(bytes));
    TMemIniFile written;
    written.SetText(ini.Text());
    const QString text = written.Text();
    TMemIniFile again;
    again.SetText(text);
    if (again.Text() != text)
        std::abort();
    for (const QString &section : ini.ReadSections()) {
        for (const QString &key : ini.ReadSection(section)) {
            const QString value = ini.ReadString(section, key, QString());
            const auto zones = DockZones::Decode(QByteArray::fromHex(value.toLatin1()));
            if (zones && DockZones::Decode(DockZones::Encode(*zones)) != zones)
                std::abort();
        }
    }
    if (const auto zones = DockZones::Decode(bytes); zones && DockZones::Decode(DockZones::Encode(*zones)) != zones)
        std::abort();
    return 0;
}
