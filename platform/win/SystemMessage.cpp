/*
 * Pairs Windows error codes with fixed English and German texts, and turns errno values into such
 * codes. A failed call's errno goes through SystemErrorFromErrno() first, and its result can then
 * be given to SystemMessageText().
 */
#include "platform/win/SystemMessage.h"

#include <QLocale>

#include <cerrno>

namespace platform {

namespace {

struct TMessage
{
    std::uint32_t Code;
    const char *English;
    const char *German;
};

// The codes that the suite's messages can name; the table grows with them.
constexpr TMessage kMessages[] = {
    {1, "Incorrect function.", "Unzulässige Funktion."},
    {2, "The system cannot find the file specified.", "Das System kann die angegebene Datei nicht finden."},
    {3, "The system cannot find the path specified.", "Das System kann den angegebenen Pfad nicht finden."},
    {5, "Access is denied.", "Zugriff verweigert."},
    {8, "Not enough memory resources are available to process this command.",
     "Nicht genügend Speicher verfügbar, um diesen Befehl zu verarbeiten."},
    {10, "The environment is incorrect.", "Die Umgebung ist falsch."},
    {87, "The parameter is incorrect.", "Falscher Parameter."},
};

bool userPrefersGerman()
{
    return QLocale().language() == QLocale::German;
}

} // namespace

QString SystemMessageText(std::uint32_t code, std::uint16_t languageId)
{
    bool german = languageId == kLangGerman;
    // The two known languages are taken literally; only another identifier consults the default
    // QLocale, where anything but German yields English.
    if (languageId != kLangGerman && languageId != kLangEnglishUS)
        german = userPrefersGerman();
    for (const TMessage &m : kMessages) {
        // The texts are UTF-8 because of the umlauts, so a Latin-1 conversion would garble them.
        if (m.Code == code)
            return QString::fromUtf8(german ? m.German : m.English) + QLatin1Char('\n');
    }
    return QString();
}

std::uint32_t SystemErrorFromErrno(int error)
{
    switch (error) {
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EACCES:
    case EPERM: return 5;
    case ENOMEM: return 8;
    case EINVAL: return 87;
    // kMessages has no row for 193, so SystemMessageText() returns an empty string for it.
    case ENOEXEC: return 193;
    default: break;
    }
    return std::uint32_t(error);
}

} // namespace platform
