#include "symedit/model/ArxmlInterface.h"

#include "common/CodePage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <dlfcn.h>

#include <memory>
#include <vector>

namespace symedit {

namespace {

constexpr int kErrorBufferSize = 4096;

template <class F>
F bind(void *module, const char *name)
{
    return reinterpret_cast<F>(dlsym(module, name));
}

TArxmlInterface *g_override = nullptr;

} // namespace

TArxmlInterface::TArxmlInterface(const QString &folder)
{
    FsFilePath = QDir(folder).absoluteFilePath(QStringLiteral("ArxmlImport.so"));
    if (!QFileInfo::exists(FsFilePath))
        return;
    // By absolute path only: no search path can put another library in its place.
    FhModule = dlopen(QFile::encodeName(FsFilePath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!FhModule)
        return;
    FImportARXML = bind<TImportARXML>(FhModule, "ImportARXML");
    FLoadARXML = bind<TLoadARXML>(FhModule, "LoadARXML");
    FConvertARXML = bind<TConvertARXML>(FhModule, "ConvertARXML");
    FGetLastErrors = bind<TGetLastErrors>(FhModule, "GetLastErrors");
}

TArxmlInterface::~TArxmlInterface()
{
    if (FhModule)
        dlclose(FhModule);
}

bool TArxmlInterface::Load(const QString &file, int format, ISymbols **symbols)
{
    if (!FhModule || !FLoadARXML)
        return false;
    const std::u16string name = file.toStdU16String();
    FdwLastError = FLoadARXML(name.c_str(), FnLanguage, format, symbols);
    return FdwLastError == 0;
}

bool TArxmlInterface::Import(QWidget *owner, int format, ISymbols **symbols)
{
    if (!FhModule || !FImportARXML)
        return false;
    FdwLastError = FImportARXML(owner, FnLanguage, format, symbols);
    return FdwLastError == 0;
}

QString TArxmlInterface::CodeText(std::uint32_t code, int language)
{
    static const char *const english[] = {"", "", "General Error", "File not found", "File not loaded successfully",
                                          "File not saved successfully", "Symbols file object not assigned"};
    static const char *const german[] = {"", "", "Allgemeiner Fehler", "Datei existiert nicht",
                                         "Datei konnte nicht geladen werden", "Datei konnte nicht gespeichert werden",
                                         "Symbols Objekt nicht initialisiert"};
    if (code > 6)
        return QString();
    return QString::fromUtf8(language == 7 ? german[code] : english[code]);
}

QString TArxmlInterface::libraryText() const
{
    if (!FGetLastErrors)
        return QString();
    std::vector<char> buffer(kErrorBufferSize, 0);
    const std::uint32_t n = FGetLastErrors(buffer.data(), kErrorBufferSize);
    if (n == 0)
        return QString();
    // Only the returned count is read: a full buffer carries no terminator.
    const int count = int(qMin<std::uint32_t>(n, kErrorBufferSize));
    return CodePage::Decode(QByteArray(buffer.data(), count), 1252);
}

bool TArxmlInterface::GetLastErrorText(QString &errorText) const
{
    errorText = CodeText(FdwLastError, FnLanguage);
    const QString text = libraryText();
    if (!text.isEmpty())
        errorText = QStringLiteral("%1\n\r%2").arg(errorText, text);
    return !errorText.isEmpty();
}

bool TArxmlInterface::GetLastErrorList(QStringList *errors) const
{
    if (!errors || !FGetLastErrors)
        return false;
    errors->clear();
    for (const QString &line : libraryText().split(QRegularExpression(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts))
        errors->append(line);
    return !errors->isEmpty();
}

TArxmlInterface &ArxmlInterface()
{
    if (g_override)
        return *g_override;
    static const std::unique_ptr<TArxmlInterface> instance =
        std::make_unique<TArxmlInterface>(QCoreApplication::applicationDirPath());
    return *instance;
}

void SetArxmlInterface(TArxmlInterface *instance) { g_override = instance; }

} // namespace symedit
