// The automation faces of value tables (IVTEnums) and of one table
// (IVTEnum). Reading runs on the calling thread; adding entries and tables
// and taking a table out run on the main thread, where the decoders read them.
#pragma once

#include "common/automation/ComObjEx.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/Symbols.h"

class TEnum;
class TEnums;

// Wraps a collection it does not own. Dispatch id 0 makes Item the default member, so a client can
// index the collection directly, and -4 is the standard id under which For Each asks for the
// enumerator.
class TAutoEnums final : public TAutoIntfObjectEx<IVTEnums>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTEnums")
    Q_CLASSINFO("DispId:Item", "0")
    Q_CLASSINFO("DispId:Application", "1")
    Q_CLASSINFO("DispId:Parent", "2")
    Q_CLASSINFO("DispId:Count", "3")
    Q_CLASSINFO("DispId:Add", "4")
    Q_CLASSINFO("DispId:Remove", "5")
    Q_CLASSINFO("DispId:NewEnum", "-4")
    Q_PROPERTY(ComPtr<IVTApplication> Application READ Application)
    Q_PROPERTY(ComPtr<IDispatch> Parent READ Parent)
    Q_PROPERTY(int Count READ Count)

public:
    explicit TAutoEnums(TEnums *enums);

    Q_INVOKABLE ComPtr<IVTEnum> Item(const Variant &index) override;
    ComPtr<IVTApplication> Application() override;
    ComPtr<IDispatch> Parent() override;
    int32_t Count() override;
    // Left out, the name defaults to an empty Variant, which leads to a generated name.
    Q_INVOKABLE ComPtr<IVTEnum> Add(const Variant &vName = Variant()) override;
    Q_INVOKABLE void Remove(IVTEnum *pEnum) override;
    Q_INVOKABLE ComPtr<IUnknown> NewEnum() override;

private:
    TEnums &model() const;
    // Borrowed; methods reach it through model() so that the connection check comes first.
    TEnums *m_enums;
};

// Wraps one table it does not own. Name has dispatch id 0, so the object itself reads as the
// table's name where a plain value is wanted.
class TAutoEnum final : public TAutoIntfObjectEx<IVTEnum>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTEnum")
    Q_CLASSINFO("DispId:Name", "0")
    Q_CLASSINFO("DispId:Application", "1")
    Q_CLASSINFO("DispId:Collection", "2")
    Q_CLASSINFO("DispId:GetOrdinal", "3")
    Q_CLASSINFO("DispId:GetString", "4")
    Q_CLASSINFO("DispId:FindOrdinal", "5")
    Q_CLASSINFO("DispId:FindString", "6")
    Q_CLASSINFO("DispId:Add", "7")
    Q_CLASSINFO("DispId:Count", "8")
    Q_CLASSINFO("DispId:Description", "9")
    Q_PROPERTY(QString Name READ Name)
    Q_PROPERTY(ComPtr<IVTApplication> Application READ Application)
    Q_PROPERTY(ComPtr<IVTEnums> Collection READ Collection)
    Q_PROPERTY(int Count READ Count)
    Q_PROPERTY(QString Description READ Description)

public:
    explicit TAutoEnum(TEnum *table);
    // Hands out the pointer without the connection check that model() makes.
    TEnum *table() const { return m_table; }

    QString Name() override;
    ComPtr<IVTApplication> Application() override;
    ComPtr<IVTEnums> Collection() override;
    // Index runs from 1 to Count; outside it the result is -1, and an empty string from GetString.
    Q_INVOKABLE int32_t GetOrdinal(int32_t Index) override;
    Q_INVOKABLE QString GetString(int32_t Index) override;
    // Gives -1 when the text is unknown.
    Q_INVOKABLE int32_t FindOrdinal(const QString &Value) override;
    // Gives an empty string when no entry fits.
    Q_INVOKABLE QString FindString(int32_t ordinal) override;
    Q_INVOKABLE void Add(int32_t ordinal, const QString &Value) override;
    int32_t Count() override;
    QString Description() override;

private:
    TEnum &model() const;
    // Borrowed like the collection's pointer, and likewise reached through model().
    TEnum *m_table;
};
