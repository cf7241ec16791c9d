/*
 * Keeps at most one Qt translator installed for the process, in a single record shared by the
 * calls here. A switch to German loads the catalogue and installs it; any other language takes it
 * out and frees it.
 */
#include "common/QtTranslations.h"

#include "common/ZentLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>

#include <memory>

namespace {

struct TQtCatalogue {
    std::unique_ptr<QTranslator> translator;
    int language = ZENT_LANGUAGE_ENGLISH;
};

TQtCatalogue &catalogue()
{
    // Built on first use, so no translator exists before the first call.
    static TQtCatalogue c;
    return c;
}

void remove(TQtCatalogue &c)
{
    // The application keeps only a plain pointer to the translator, so it must let go before the
    // object is freed.
    if (c.translator && QCoreApplication::instance())
        QCoreApplication::removeTranslator(c.translator.get());
    c.translator.reset();
    c.language = ZENT_LANGUAGE_ENGLISH;
}

} // namespace

QString ZentQtTranslationsPath()
{
    // A variable that is set but empty counts as unset.
    const QString own = qEnvironmentVariable("VELTRIX_QT_TRANSLATIONS");
    return own.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : own;
}

bool ZentApplyQtTranslations(int language)
{
    TQtCatalogue &c = catalogue();
    if (language != ZENT_LANGUAGE_GERMAN || !QCoreApplication::instance()) {
        remove(c);
        return false;
    }
    if (c.language == ZENT_LANGUAGE_GERMAN && c.translator)
        return true;
    remove(c);
    auto translator = std::make_unique<QTranslator>();
    // qtbase holds the dialogs' and widgets' texts.
    if (!translator->load(QStringLiteral("qtbase_de"), ZentQtTranslationsPath()))
        return false;
    QCoreApplication::installTranslator(translator.get());
    // Moving the pointer leaves the installed object at its address.
    c.translator = std::move(translator);
    c.language = ZENT_LANGUAGE_GERMAN;
    return true;
}
