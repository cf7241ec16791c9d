#include "veltrix/app/CallbackLibrary.h"

#include "common/ZentLanguage.h"
#include "common/vtcore/EnumDLLExports.h"
#include "common/vtcore/ModuleInfo.h"
#include "projectsystem/ProjectItem.h"
#include "projectsystem/ProjectItems.h"
#include "projectsystem/Project_Impl.h"
#include "typelibs/Veltrix6/Application.h"
#include "veltrix/app/App.h"
#include "veltrix/app/CallbackLibraryManager.h"

#include <QFileInfo>

#include <dlfcn.h>

namespace {

struct TEventNames {
    const char *name;
    const char *shown;
};
constexpr TEventNames kEvents[ceCount] = {
    {"OnEnable", "On Enable"},
    {"OnDisable", "On Disable"},
    {"OnBeforeTransmit", "On Before Transmit"},
    {"OnAfterTransmit", "On After Transmit"},
    {"OnResume", "On Resume"},
    {"OnPause", "On Pause"},
    {"OnReset", "On Reset"},
    {"OnReceive", "On Receive"},
    {"OnTimingError", "On Timing Error"},
};

// "6.1" becomes "6.1.0.0": the version always shows its four parts.
QString fourPartVersion(const QString &text)
{
    if (text.isEmpty())
        return {};
    QStringList parts = text.trimmed().split(u'.');
    QStringList out;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const uint v = parts.value(i).toUInt(&ok);
        out << QString::number(ok ? v : 0u);
    }
    return out.join(u'.');
}

} // namespace

QString CallbackEventName(int event)
{
    return event >= 0 && event < ceCount ? QString::fromLatin1(kEvents[event].name) : QString();
}

QString CallbackEventShownName(int event)
{
    return event >= 0 && event < ceCount ? QString::fromLatin1(kEvents[event].shown) : QString();
}

HRESULT TCallbackLibraryEvent::QueryInterface(const IID &iid, void **object)
{
    if (!object)
        return E_POINTER;
    if (iid == iidOf<IUnknown>() || iid == iidOf<IVTCallbackLibraryEvent>()) {
        *object = static_cast<IVTCallbackLibraryEvent *>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

QString TCallbackLibraryEvent::LibraryName() { return m_library ? m_library->GetName() : QString(); }
QString TCallbackLibraryEvent::LibraryFileName() { return m_library ? m_library->FileName() : QString(); }
bool TCallbackLibraryEvent::IsEnabled() { return m_library && m_library->IsEnabled(); }

ComPtr<IVTApplication> TCallbackLibraryEvent::Application()
{
    TApplication *app = TApplication::Instance();
    return app ? ComPtr<IVTApplication>(app->AutomationObject()) : nullptr;
}

TCallbackLibrary::TCallbackLibrary(TCallbackLibraryManager *manager, const QString &fileName)
    : m_manager(manager), m_strFileName(QFileInfo(fileName).absoluteFilePath())
{
    ReadFileInfo();
}

TCallbackLibrary::~TCallbackLibrary()
{
    if (OnDestroying)
        OnDestroying();
    if (m_hModule)
        dlclose(m_hModule);
}

QString TCallbackLibrary::GetName() const { return QFileInfo(m_strFileName).fileName(); }

void TCallbackLibrary::ReadFileInfo()
{
    const QFileInfo file(m_strFileName);
    if (!file.exists()) {
        m_strLoadError = QStringLiteral("%1: the file does not exist").arg(m_strFileName);
        return;
    }
    try {
        EnumDLLExports(m_strFileName, m_exports);
    } catch (const Exception &e) {
        m_exports.clear();
        m_strLoadError = e.message();
        return;
    }
    try {
        const TModuleInfo info = TModuleInfo::FromFile(m_strFileName);
        const int lang = ModuleInfoLanguage(ZentReadHostLanguage() == ZENT_LANGUAGE_GERMAN);
        m_strVersion = fourPartVersion(info.Text(QStringLiteral("FileVersion"), lang));
        m_strDescription = info.Text(QStringLiteral("FileDescription"), lang);
        m_strCompany = info.Text(QStringLiteral("CompanyName"), lang);
        m_strCopyright = info.Text(QStringLiteral("LegalCopyright"), lang);
    } catch (const Exception &) {
        // The export list was readable, so the file is an ELF module; a
        // damaged information section only leaves the texts empty.
    }
    m_FileDate = file.lastModified();
    m_strFileSize = TVTFile::formatFileSize(file.size());
}

bool TCallbackLibrary::Load()
{
    if (m_hModule)
        return true;
    if (!m_strLoadError.isEmpty())
        return false;
    // By absolute path, so no search order decides which file runs.
    m_hModule = dlopen(QFile::encodeName(m_strFileName).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_hModule) {
        const char *why = dlerror();
        m_strLoadError = why ? QString::fromLocal8Bit(why) : QStringLiteral("%1: cannot be loaded").arg(m_strFileName);
        return false;
    }
    for (int e = 0; e < ceCount; ++e)
        resolve(e);
    return true;
}

void TCallbackLibrary::resolve(int event)
{
    const QString &name = m_functionNames[size_t(event)];
    m_functions[size_t(event)] =
        m_hModule && !name.isEmpty() ? reinterpret_cast<TCallbackFunction>(dlsym(m_hModule, name.toUtf8().constData()))
                                     : nullptr;
}

void TCallbackLibrary::SetFunctionName(int event, const QString &name)
{
    if (event < 0 || event >= ceCount || name == m_functionNames[size_t(event)])
        return;
    // Only a function that the file exports can be assigned.
    m_functionNames[size_t(event)] = m_exports.contains(name) ? name : QString();
    resolve(event);
    Changed();
}

QString TCallbackLibrary::GetFunctionName(int event) const
{
    return event >= 0 && event < ceCount ? m_functionNames[size_t(event)] : QString();
}

void TCallbackLibrary::SetIsEnabled(bool on)
{
    if (on == m_fEnabled)
        return;
    m_fEnabled = on;
    if (on && !Load())
        m_manager->CallLibrary(this, -1, nullptr); // reports why it cannot load
    Changed();
    if (OnEnabledChanged)
        OnEnabledChanged(on);
    m_manager->CallLibrary(this, on ? ceOnEnable : ceOnDisable, &m_event);
}

void TCallbackLibrary::EndUpdate()
{
    if (--m_nUpdateCount <= 0) {
        m_nUpdateCount = 0;
        Changed();
    }
}

void TCallbackLibrary::Changed()
{
    if (m_nUpdateCount > 0)
        return;
    TProject *project = m_manager->Project();
    if (project && !m_manager->IsOpening()) {
        TProjectItem *found = nullptr;
        project->items().forEach([&](TProjectItem *item) {
            const TVTFile *file = item->objectAs<TVTFile>();
            if (!found && file && file->fullName().compare(m_strFileName, Qt::CaseInsensitive) == 0)
                found = item;
        });
        if (found)
            WriteSettings(found);
    }
    m_manager->UpdateFlags();
}

void TCallbackLibrary::ReadSettings(TProjectItem *item)
{
    const TVTAttributes &a = item->object()->attributes();
    bool found = false;
    const bool enabled = a.getBoolAttribute(QStringLiteral("Enabled"), &found);
    if (found)
        m_fEnabled = enabled;
    for (int e = 0; e < ceCount; ++e) {
        const QString name = a.value(CallbackEventName(e));
        if (!name.isEmpty())
            SetFunctionName(e, name);
    }
}

void TCallbackLibrary::WriteSettings(TProjectItem *item) const
{
    item->beginUpdate();
    try {
        TVTAttributes &a = item->object()->attributes();
        a.clear();
        if (!m_fEnabled)
            a.setBoolAttribute(QStringLiteral("Enabled"), false);
        for (int e = 0; e < ceCount; ++e)
            if (!m_functionNames[size_t(e)].isEmpty())
                a.setStringAttribute(CallbackEventName(e), m_functionNames[size_t(e)]);
    } catch (...) {
        item->endUpdate();
        throw;
    }
    item->endUpdate();
}
