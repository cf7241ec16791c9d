#include "common/LocaleInfo.h"

#include <QLocale>

namespace {

struct TLocaleEntry
{
    std::uint32_t id;
    QLocale::Language language;
    QLocale::Territory territory;
    int codePage;
};

constexpr TLocaleEntry kLocales[] = {
    {1025, QLocale::Arabic, QLocale::SaudiArabia, 1256},
    {1028, QLocale::Chinese, QLocale::Taiwan, 950},
    {1029, QLocale::Czech, QLocale::CzechRepublic, 1250},
    {1030, QLocale::Danish, QLocale::Denmark, 1252},
    {1031, QLocale::German, QLocale::Germany, 1252},
    {1032, QLocale::Greek, QLocale::Greece, 1253},
    {1033, QLocale::English, QLocale::UnitedStates, 1252},
    {1034, QLocale::Spanish, QLocale::Spain, 1252},
    {1035, QLocale::Finnish, QLocale::Finland, 1252},
    {1036, QLocale::French, QLocale::France, 1252},
    {1037, QLocale::Hebrew, QLocale::Israel, 1255},
    {1038, QLocale::Hungarian, QLocale::Hungary, 1250},
    {1040, QLocale::Italian, QLocale::Italy, 1252},
    {1041, QLocale::Japanese, QLocale::Japan, 932},
    {1042, QLocale::Korean, QLocale::SouthKorea, 949},
    {1043, QLocale::Dutch, QLocale::Netherlands, 1252},
    {1044, QLocale::NorwegianBokmal, QLocale::Norway, 1252},
    {1045, QLocale::Polish, QLocale::Poland, 1250},
    {1046, QLocale::Portuguese, QLocale::Brazil, 1252},
    {1049, QLocale::Russian, QLocale::Russia, 1251},
    {1050, QLocale::Croatian, QLocale::Croatia, 1250},
    {1051, QLocale::Slovak, QLocale::Slovakia, 1250},
    {1053, QLocale::Swedish, QLocale::Sweden, 1252},
    {1055, QLocale::Turkish, QLocale::Turkey, 1254},
    {1058, QLocale::Ukrainian, QLocale::Ukraine, 1251},
    {1060, QLocale::Slovenian, QLocale::Slovenia, 1250},
    {1061, QLocale::Estonian, QLocale::Estonia, 1257},
    {1062, QLocale::Latvian, QLocale::Latvia, 1257},
    {1063, QLocale::Lithuanian, QLocale::Lithuania, 1257},
    {1066, QLocale::Vietnamese, QLocale::Vietnam, 1258},
    {1054, QLocale::Thai, QLocale::Thailand, 874},
    {2052, QLocale::Chinese, QLocale::China, 936},
    {2055, QLocale::German, QLocale::Switzerland, 1252},
    {2057, QLocale::English, QLocale::UnitedKingdom, 1252},
    {2060, QLocale::French, QLocale::Belgium, 1252},
    {2070, QLocale::Portuguese, QLocale::Portugal, 1252},
    {3079, QLocale::German, QLocale::Austria, 1252},
    {3082, QLocale::Spanish, QLocale::Spain, 1252},
};

const TLocaleEntry *find(std::uint32_t id)
{
    for (const TLocaleEntry &entry : kLocales)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

} // namespace

namespace LocaleInfo {

QString DisplayName(std::uint32_t localeId)
{
    const TLocaleEntry *entry = find(localeId);
    if (!entry)
        return QString();
    return QStringLiteral("%1 (%2)").arg(QLocale::languageToString(entry->language),
                                         QLocale::territoryToString(entry->territory));
}

int AnsiCodePage(std::uint32_t localeId)
{
    const TLocaleEntry *entry = find(localeId);
    return entry ? entry->codePage : 0;
}

int SystemAnsiCodePage()
{
    return 1252;
}

} // namespace LocaleInfo
