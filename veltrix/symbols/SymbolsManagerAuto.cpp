/*
 * Exposes the symbols manager to scripts and COM clients, turning each call into one on the shared
 * manager. Calls that need the manager go through one accessor that checks the connection before
 * the pointer is used. Collections are handed out as automation objects, by key, by position or as
 * an enumerator, and reading happens on the calling thread. Applying a document is the exception:
 * its name is read first, then the work is passed to the main thread.
 */
#include "veltrix/symbols/SymbolsManagerAuto.h"

#include "veltrix/symbols/SymbolsAutomation.h"
#include "veltrix/symbols/SymbolsManager.h"
#include "veltrix/symbols/SymbolsPropertyTexts.h"

#include "common/automation/Enum_Impl.h"
#include "common/automation/Properties.h"
#include "typelibs/Veltrix6/Documents.h"
#include "typelibs/Veltrix6/TypeLib.h"

TAutoSymbolsManager::TAutoSymbolsManager(TSymbolsManager *manager)
    : TAutoIntfObjectEx(&Veltrix6TypeLib(), IID_IVTSymbolsManager), m_manager(manager)
{
}

// Reach the manager through this instead of m_manager, so that checkConnected runs before the
// pointer is dereferenced.
TSymbolsManager &TAutoSymbolsManager::model() const
{
    checkConnected();
    return *m_manager;
}

ComPtr<IVTSymbols> TAutoSymbolsManager::Item(const Variant &index)
{
    TSymbolsManager &m = model();
    auto byName = [&m](const QString &text) {
        // A file name wins over a title when both match different collections.
        TSymbols *s = m.FindSymbols(text);
        if (!s)
            s = m.FindSymbolsByTitle(text);
        // The manager finds by pointer while ItemIndex wants a position, so the pointer is
        // searched for again. With nothing found the loop does not run and -1 is the answer.
        for (int i = 0; s && i < m.Count(); ++i)
            if (m.ItemAt(i) == s)
                return i;
        return -1;
    };
    const int i = SymbolsAuto::ItemIndex(index, m.Count(), byName, SymbolsAuto::TIndexRule::NameThenNumber);
    return ComPtr<IVTSymbols>(AutoObjectOf(m.ItemAt(i)));
}

ComPtr<IVTApplication> TAutoSymbolsManager::Application() { return SymbolsAuto::Application(); }

ComPtr<IDispatch> TAutoSymbolsManager::Parent() { return ComPtr<IDispatch>(SymbolsAuto::Application().get()); }

int32_t TAutoSymbolsManager::Count() { return model().Count(); }

ComPtr<IVTEnums> TAutoSymbolsManager::Enums() { return ComPtr<IVTEnums>(AutoObjectOf(&model().Enums())); }

void TAutoSymbolsManager::UpdateSymbols(IVTDocument *pDoc)
{
    // Called before the null test, so the connection is checked even when no document is given.
    TSymbolsManager &m = model();
    if (!pDoc)
        return;
    const QString fullName = pDoc->FullName();
    // A document without a full name is looked up by its plain name.
    const QString name = fullName.isEmpty() ? pDoc->Name() : fullName;
    // The lambda borrows m and name by reference, so both must outlive the call on the main
    // thread.
    SymbolsAuto::OnMain([&] { m.UpdateSymbolsOfDocument(name); });
}

ComPtr<IUnknown> TAutoSymbolsManager::NewEnum()
{
    TSymbolsManager &m = model();
    QList<IVTSymbols *> items;
    // The list is filled at this moment; a collection loaded later is not in an enumerator already
    // handed out.
    for (int i = 0; i < m.Count(); ++i)
        items << AutoObjectOf(m.ItemAt(i));
    return ComPtr<IUnknown>(TEnumVariant::create(static_cast<IVTSymbolsManager *>(this), items).get());
}

ComPtr<IVTProperties> TAutoSymbolsManager::Properties()
{
    // Called only for its connection check; the result is not needed.
    model();
    TProperties *set = SymbolsAuto::NewPropertySet(this, ZentGetResourceString(Property_SymbolsManagerType),
                                                   ZentGetResourceString(Property_SymbolsManagerName));
    ComPtr<IVTProperties> result(static_cast<IVTProperties *>(set));
    SymbolsAuto::AddProperty(set, ZentGetResourceString(Property_CategoryMisc), "Count",
                             ZentGetResourceString(Property_Count_Display), ZentGetResourceString(Property_Count_Help),
                             vtPropertyTypeInteger);
    return result;
}

void TAutoSymbolsManager::Select()
{
    ComPtr<IVTProperties> set = Properties();
    m_nPropsCookie = SymbolsAuto::ShowProperties(set.get());
}
