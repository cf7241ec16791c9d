// TDocTemplateIntf: a document type as packages and servers see it
// (IDocTemplate, and ITextDocTemplate for text types). It belongs to its
// type, which the document list owns; references neither keep nor free it.
// It is an automation object so that the list of types can be walked as
// every collection is (IEnumVARIANT hands out dispatch items).
#pragma once

#include "common/automation/ComObjEx.h"
#include "typelibs/Veltrix6/DocTemplates.h"

#include <QIcon>

class TDocTemplate;

class TDocTemplateIntf final : public TAutoIntfObjectEx<IDocTemplate, ITextDocTemplate>
{
public:
    explicit TDocTemplateIntf(TDocTemplate *owner) : TAutoIntfObjectEx(nullptr, IID_IDocTemplate), m_owner(owner) {}

    // ITextDocTemplate only for text types.
    HRESULT QueryInterface(const IID &iid, void **object) override;

    QString CreationDescription() override;
    QString DefaultExt() override;
    QString DefaultPath() override;
    void setDefaultPath(const QString &path) override;
    QString FileNewName() override;
    int32_t FileTypeImageIndex() override;
    bool HasDocument() override;
    bool HasWindow() override;
    int32_t IconNo() override;
    intptr_t IconHandle() override;
    GUID Kind() override;
    QString ModuleName() override;
    int32_t OpenFilterCount() override;
    QString OpenFilterEntry(int32_t index) override;
    QString OpenFilterExt(int32_t index) override;
    QString OpenFilterName(int32_t index) override;
    QString RegFileTypeId() override;
    QString RegFileTypeName() override;
    QString RegSubKey() override;
    QString Reserved() override;
    QString SaveFilter() override;
    bool StoreMRU() override;
    void setStoreMRU(bool store) override;
    bool StoreMRUAlways() override;
    QString Type() override;
    void *GetTemplate() override { return m_owner; }

    // ITextDocTemplate (answered only by text types).
    bool EditorLineNumbers() override;
    void setEditorLineNumbers(bool show) override;

private:
    TDocTemplate *m_owner;
    QIcon m_icon;
    bool m_iconLoaded = false;
};
