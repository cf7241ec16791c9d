/*
 * Answers the document type interface by forwarding nearly every call to the TDocTemplate that
 * owns this object, so the values are read afresh from the type and a change made through a setter
 * shows at the next read. The text-only calls and the interface query decide by the owner's real
 * C++ class, whether it is a TTextDocTemplate. The only state kept here besides the owner pointer
 * is the icon, loaded at the first request and then held for the life of the object.
 */
#include "veltrix/app/DocTemplateIntf.h"

#include "veltrix/app/DocTemplate.h"
#include "veltrix/app/TextDocTemplate.h"

HRESULT TDocTemplateIntf::QueryInterface(const IID &iid, void **object)
{
    // The base class is built with both interfaces whatever the owner is, so this test has to come
    // before it; without it a trace or project type would also answer as a text type.
    if (iid == IID_ITextDocTemplate && !dynamic_cast<TTextDocTemplate *>(m_owner)) {
        if (object)
            *object = nullptr;
        return E_NOINTERFACE;
    }
    return TAutoIntfObjectEx::QueryInterface(iid, object);
}

QString TDocTemplateIntf::CreationDescription() { return m_owner->CreationDescription(); }
QString TDocTemplateIntf::DefaultExt() { return m_owner->DefaultExt(); }
QString TDocTemplateIntf::DefaultPath() { return m_owner->DefaultPath(); }
void TDocTemplateIntf::setDefaultPath(const QString &path) { m_owner->SetDefaultPath(path); }
QString TDocTemplateIntf::FileNewName() { return m_owner->FileNewName(); }
int32_t TDocTemplateIntf::FileTypeImageIndex() { return m_owner->FileTypeImageIndex(); }
bool TDocTemplateIntf::HasDocument() { return m_owner->HasDocument(); }
bool TDocTemplateIntf::HasWindow() { return m_owner->HasWindow(); }
int32_t TDocTemplateIntf::IconNo() { return m_owner->IconNo(); }

// The handle is the address of m_icon inside this object, not a system handle, so it is valid only
// as long as the type lives. The separate flag makes a null icon count as loaded too: it answers 0
// without another load.
intptr_t TDocTemplateIntf::IconHandle()
{
    if (!m_iconLoaded) {
        m_icon = m_owner->LoadTypeIcon();
        m_iconLoaded = true;
    }
    return m_icon.isNull() ? 0 : reinterpret_cast<intptr_t>(&m_icon);
}

// A kind that is no GUID (a damaged add-in string) answers the null GUID.
GUID TDocTemplateIntf::Kind()
{
    GUID kind;
    return GUID::tryParse(m_owner->Kind(), kind) ? kind : GUID();
}

QString TDocTemplateIntf::ModuleName() { return m_owner->ModuleName(); }
int32_t TDocTemplateIntf::OpenFilterCount() { return m_owner->OpenFilterCount(); }
QString TDocTemplateIntf::OpenFilterEntry(int32_t index) { return m_owner->GetOpenFilterEntry(index); }
QString TDocTemplateIntf::OpenFilterExt(int32_t index) { return m_owner->InternGetOpenFilterExt(index); }
QString TDocTemplateIntf::OpenFilterName(int32_t index) { return m_owner->GetOpenFilterName(index); }
QString TDocTemplateIntf::RegFileTypeId() { return m_owner->RegFileTypeId(); }
QString TDocTemplateIntf::RegFileTypeName() { return m_owner->RegFileTypeName(); }
QString TDocTemplateIntf::RegSubKey() { return m_owner->RegSubKey(); }
QString TDocTemplateIntf::Reserved() { return m_owner->Reserved(); }
QString TDocTemplateIntf::SaveFilter() { return m_owner->SaveFilter(); }
bool TDocTemplateIntf::StoreMRU() { return m_owner->StoreMRU(); }
void TDocTemplateIntf::setStoreMRU(bool store) { m_owner->ChangeStoreMRU(store); }
bool TDocTemplateIntf::StoreMRUAlways() { return m_owner->StoreMRUAlways(); }
QString TDocTemplateIntf::Type() { return m_owner->Type(); }

// A type that is no text type answers false here, and the setter below ignores the call.
bool TDocTemplateIntf::EditorLineNumbers()
{
    auto *text = dynamic_cast<TTextDocTemplate *>(m_owner);
    return text && text->EditorLineNumbers();
}

void TDocTemplateIntf::setEditorLineNumbers(bool show)
{
    if (auto *text = dynamic_cast<TTextDocTemplate *>(m_owner))
        text->SetEditorLineNumbers(show);
}
