#pragma once
// A symbols-library object for the tests: every call goes on to a real object of the library
// linked in, and the file-level calls are written down in order.

#include "mivosym/automation/MivoSymIntf.h"
#include "mivosym/automation/SymbolsAutomation.h"
#include "platform/com/ComObject.h"

#include <QStringList>

class TRecordingSymbols : public ComObject<ISymbols>
{
public:
    TRecordingSymbols() : m_inner(mivosym::createSymbolsObject()) {}

    QStringList Calls;
    ISymbols *Inner() const { return m_inner.get(); }
    bool FailLoadCopy = false;

    HRESULT GetTypeInfoCount(uint32_t *) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(uint32_t, LCID, ITypeInfo **) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(const IID &, const QString *, uint32_t, LCID, DISPID *) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID, const IID &, LCID, uint16_t, DISPPARAMS *, Variant *, EXCEPINFO *, uint32_t *) override
    {
        return E_NOTIMPL;
    }

    void Clear() override { m_inner->Clear(); }
    bool Parse(const QString &t) override { return m_inner->Parse(t); }
    bool LoadFromFile(const QString &f) override { Calls << "LoadFromFile"; return m_inner->LoadFromFile(f); }
    bool GetLoadFinished() override { return m_inner->GetLoadFinished(); }
    bool SaveToFile(const QString &f) override { Calls << "SaveToFile"; return m_inner->SaveToFile(f); }
    QString GetText() override { return m_inner->GetText(); }
    void SetLanguage(int32_t l) override { m_inner->SetLanguage(l); }
    ComPtr<ISymbolsError> GetLastError() override { return m_inner->GetLastError(); }
    int32_t GetFormatVersion() override { return m_inner->GetFormatVersion(); }
    void SetFormatVersion(int32_t v) override { Calls << QStringLiteral("SetFormatVersion"); m_inner->SetFormatVersion(v); }
    QString GetTitle() override { return m_inner->GetTitle(); }
    void SetTitle(const QString &v) override { Calls << "SetTitle"; m_inner->SetTitle(v); }
    QString GetComment() override { return m_inner->GetComment(); }
    void SetComment(const QString &v) override { Calls << "SetComment"; m_inner->SetComment(v); }
    QString GetMuxChar() override { return m_inner->GetMuxChar(); }
    void SetMuxChar(const QString &v) override { Calls << "SetMuxChar"; m_inner->SetMuxChar(v); }
    void SetDefaultMuxChar(const QString &v) override { m_inner->SetDefaultMuxChar(v); }
    QString GetDecimalSeparator() override { return m_inner->GetDecimalSeparator(); }
    void SetDecimalSeparator(const QString &v) override { Calls << "SetDecimalSeparator"; m_inner->SetDecimalSeparator(v); }
    bool GetUniqueVariables() override { return m_inner->GetUniqueVariables(); }
    void SetUniqueVariables(bool v) override { Calls << "SetUniqueVariables"; m_inner->SetUniqueVariables(v); }
    int32_t GetFloatDecimalPlaces() override { return m_inner->GetFloatDecimalPlaces(); }
    void SetFloatDecimalPlaces(int32_t v) override { Calls << "SetFloatDecimalPlaces"; m_inner->SetFloatDecimalPlaces(v); }
    int32_t GetCANIdMask() override { return m_inner->GetCANIdMask(); }
    void SetCANIdMask(int32_t v) override { Calls << "SetCANIdMask"; m_inner->SetCANIdMask(v); }
    bool GetDefaultBRS() override { return m_inner->GetDefaultBRS(); }
    void SetDefaultBRS(bool v) override { Calls << "SetDefaultBRS"; m_inner->SetDefaultBRS(v); }
    int32_t GetSymbolCount() override { return m_inner->GetSymbolCount(); }
    ComPtr<ISymbol> GetSymbol(int32_t i) override
    {
        if (FailLoadCopy && i == 2)
            throw std::runtime_error("broken item");
        return m_inner->GetSymbol(i);
    }
    ComPtr<ISymbol> AddSymbol() override { Calls << "AddSymbol"; return m_inner->AddSymbol(); }
    ComPtr<IEnums> GetEnums() override { Calls << "GetEnums"; return m_inner->GetEnums(); }
    ComPtr<ISignals> GetSignals() override { Calls << "GetSignals"; return m_inner->GetSignals(); }
    ComPtr<IVariables> GetVirtualVariables() override { Calls << "GetVirtualVariables"; return m_inner->GetVirtualVariables(); }
    bool GetMessageKey(int32_t k, int32_t &id, int32_t &dlc, int32_t &t, int32_t &lo, int32_t &hi) override
    {
        Calls << QStringLiteral("GetMessageKey %1").arg(k);
        return m_inner->GetMessageKey(k, id, dlc, t, lo, hi);
    }
    bool SetMessageKey(int32_t k, int32_t id, int32_t dlc, int32_t t, int32_t lo, int32_t hi) override
    {
        Calls << QStringLiteral("SetMessageKey %1").arg(k);
        return m_inner->SetMessageKey(k, id, dlc, t, lo, hi);
    }
    QString GetMacroKey(int32_t k) override { Calls << QStringLiteral("GetMacroKey %1").arg(k); return m_inner->GetMacroKey(k); }
    bool SetMacroKey(int32_t k, const QString &m) override
    {
        Calls << QStringLiteral("SetMacroKey %1").arg(k);
        return m_inner->SetMacroKey(k, m);
    }

private:
    ComPtr<ISymbols> m_inner;
};
