#include "veltrix/symbols/app/SymbolsManagerRegistration.h"

#include "veltrix/symbols/SymbolsManager.h"
#include "veltrix/symbols/SymbolsTexts.h"
#include "veltrix/symbols/app/SymbolsLanguage.h"

#include "common/Debug.h"
#include "common/ZentResourceStrings.h"
#include "projectsystem/ProjectItems.h"
#include "projectsystem/Project_Impl.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppState.h"
#include "veltrix/app/MyDekl.h"
#include "veltrix/connections/ReceiveSeams.h"

#include <QFileInfo>

#include <memory>

namespace {

// The manager's host over the application object.
class TAppSymbolsHost final : public ISymbolsManagerHost
{
public:
    QString ResolveFileName(const QString &name) override
    {
        TApplication *app = TApplication::Instance();
        if (app && app->IsProjectOpen())
            if (TProjectItem *item = app->ActiveProject()->findFileItem(name))
                if (auto *file = item->objectAs<TVTFile>(); file && !file->fullName().isEmpty())
                    return file->fullName();
        return ISymbolsManagerHost::ResolveFileName(name);
    }
    bool HasApplication() override { return TApplication::Instance() != nullptr; }
    bool IsOpeningProject() override { return AppStateHas(asProjectLoading); }
    void OutputMessage(const QString &text, int type) override
    {
        if (TApplication *app = TApplication::Instance())
            app->OutputMessageSafe(text, type);
    }
    void DebugOut(const QString &tag, const QString &text) override { ::DebugOut(tag, text); }
};

TAppSymbolsHost g_host;
std::unique_ptr<TzentLocalizerListener> g_languageListener;

void applyLanguage()
{
    TApplication *app = TApplication::Instance();
    SymbolsTexts::ApplyLanguage(app ? app->GetLanguage() : 9);
}

void initialize()
{
    applyLanguage();
    g_languageListener = std::make_unique<TzentLocalizerListener>([] { applyLanguage(); });
    if (TApplication *app = TApplication::Instance())
        TSymbols::SetApplicationFloatFormat(VtFloatFormat(app->FloatFormat()), app->DecimalPlaces());
    TSymbolsManager *manager = TSymbolsManager::Initialize();
    manager->SetHost(&g_host);
    TReceiveSeams &seams = ReceiveSeams();
    seams.loadSymbols = [](TConnection *c) -> IConnectionSymbols * {
        TSymbolsManager *m = TSymbolsManager::Instance();
        return m ? m->LoadForConnection(c) : nullptr;
    };
    seams.releaseSymbols = [](TConnection *c, IConnectionSymbols *s) {
        if (TSymbolsManager *m = TSymbolsManager::Instance())
            m->ReleaseForConnection(c, s);
    };
    seams.busSymbols = [](int bus) -> IConnectionSymbols * {
        TSymbolsManager *m = TSymbolsManager::Instance();
        return m ? m->BusSymbols(bus) : nullptr;
    };
    seams.anySymbolsLoaded = [] {
        TSymbolsManager *m = TSymbolsManager::Instance();
        return m && m->Count() > 0;
    };
}

void cleanup()
{
    TReceiveSeams &seams = ReceiveSeams();
    seams.loadSymbols = nullptr;
    seams.releaseSymbols = nullptr;
    seams.busSymbols = nullptr;
    seams.anySymbolsLoaded = nullptr;
    TSymbolsManager::Cleanup();
    g_languageListener.reset();
}

} // namespace

void RegisterSymbolsManager()
{
    for (const char *name : {TSymbolsLanguage::kName, TSymbolsLanguage::kEncryptedName}) {
        const bool encrypted = name == TSymbolsLanguage::kEncryptedName;
        TLanguage::RegisterFactory(QString::fromLatin1(name), [encrypted](TTextDocument *doc, const QString &) {
            return std::unique_ptr<TLanguage>(new TSymbolsLanguage(doc, encrypted));
        });
    }
    TManagerSlot slot;
    slot.initialize = initialize;
    slot.cleanup = cleanup;
    TApplication::SetManager(mkSymbolsManager, std::move(slot));
}
