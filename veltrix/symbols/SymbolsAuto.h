// The automation faces of a symbol collection (IVTSymbols) and of one
// symbol (IVTSymbol), with their property sets. Collections never change
// after loading, so getters read on the calling thread.
#pragma once

#include "veltrix/symbols/ShownPropertySet.h"

#include "common/automation/ComObjEx.h"
#include "typelibs/Veltrix6/Properties.h"
#include "typelibs/Veltrix6/SelectableItem.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/Symbols.h"

class TSymbol;
class TSymbols;

class TAutoSymbols final : public TAutoIntfObjectEx<IVTSymbols, IVTPropertiesProvider, ISelectableItem>,
                              public TShownPropertySet
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTSymbols")
    Q_CLASSINFO("DispId:Item", "0")
    Q_CLASSINFO("DispId:Application", "1")
    Q_CLASSINFO("DispId:Parent", "2")
    Q_CLASSINFO("DispId:Count", "3")
    Q_CLASSINFO("DispId:Document", "4")
    Q_CLASSINFO("DispId:NewEnum", "-4")
    Q_CLASSINFO("DispId:Title", "5")
    Q_CLASSINFO("DispId:VirtualVariables", "6")
    Q_CLASSINFO("DispId:Comment", "7")
    Q_CLASSINFO("DispId:Enums", "8")
    Q_PROPERTY(ComPtr<IVTApplication> Application READ Application)
    Q_PROPERTY(ComPtr<IDispatch> Parent READ Parent)
    Q_PROPERTY(int Count READ Count)
    Q_PROPERTY(ComPtr<IVTDocument> Document READ Document)
    Q_PROPERTY(QString Title READ Title)
    Q_PROPERTY(ComPtr<IVTVariables> VirtualVariables READ VirtualVariables)
    Q_PROPERTY(QString Comment READ Comment)
    Q_PROPERTY(ComPtr<IVTEnums> Enums READ Enums)
    // Read by the property set.
    Q_PROPERTY(int FloatFormat READ floatFormat)
    Q_PROPERTY(QString FormatVersionStr READ formatVersionStr)
    Q_PROPERTY(int DecimalPlaces READ decimalPlaces)
    Q_PROPERTY(bool UniqueVariables READ uniqueVariables)
    Q_PROPERTY(bool BRS READ brs)

public:
    explicit TAutoSymbols(TSymbols *symbols);
    TSymbols *symbols() const { return m_symbols; }

    Q_INVOKABLE ComPtr<IVTSymbol> Item(const Variant &index) override;
    ComPtr<IVTApplication> Application() override;
    ComPtr<IDispatch> Parent() override;
    int32_t Count() override;
    ComPtr<IVTDocument> Document() override;
    Q_INVOKABLE ComPtr<IUnknown> NewEnum() override;
    QString Title() override;
    ComPtr<IVTVariables> VirtualVariables() override;
    QString Comment() override;
    ComPtr<IVTEnums> Enums() override;

    ComPtr<IVTProperties> Properties() override;
    void BeginUpdateProperties() override {}
    void EndUpdateProperties() override {}
    void Select() override;

    int floatFormat() const;
    QString formatVersionStr() const;
    int decimalPlaces() const;
    bool uniqueVariables() const;
    bool brs() const;

private:
    TSymbols &model() const;
    TSymbols *m_symbols;
};

class TAutoSymbol final : public TAutoIntfObjectEx<IVTSymbol, IVTPropertiesProvider, ISelectableItem>,
                              public TShownPropertySet
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTSymbol")
    Q_CLASSINFO("DispId:Name", "0")
    Q_CLASSINFO("DispId:Application", "1")
    Q_CLASSINFO("DispId:Collection", "2")
    Q_CLASSINFO("DispId:XferDirection", "3")
    Q_CLASSINFO("DispId:CanId", "4")
    Q_CLASSINFO("DispId:CanIdHi", "5")
    Q_CLASSINFO("DispId:Multiplexers", "6")
    Q_CLASSINFO("DispId:MuxLength", "7")
    Q_CLASSINFO("DispId:MuxStart", "8")
    Q_CLASSINFO("DispId:IsExtended", "9")
    Q_CLASSINFO("DispId:Comment", "10")
    Q_CLASSINFO("DispId:DefaultMultiplexer", "11")
    Q_CLASSINFO("DispId:Type", "12")
    Q_CLASSINFO("DispId:PGN", "16")
    Q_CLASSINFO("DispId:Priority", "17")
    Q_CLASSINFO("DispId:SourceAddress", "18")
    Q_CLASSINFO("DispId:DestinationAddress", "19")
    Q_CLASSINFO("DispId:J1939Mask", "20")
    Q_PROPERTY(QString Name READ Name)
    Q_PROPERTY(ComPtr<IVTApplication> Application READ Application)
    Q_PROPERTY(ComPtr<IVTSymbols> Collection READ Collection)
    Q_PROPERTY(int XferDirection READ xferDirection)
    Q_PROPERTY(int CanId READ CanId)
    Q_PROPERTY(int CanIdHi READ CanIdHi)
    Q_PROPERTY(ComPtr<IVTMultiplexers> Multiplexers READ Multiplexers)
    Q_PROPERTY(int MuxLength READ MuxLength)
    Q_PROPERTY(int MuxStart READ MuxStart)
    Q_PROPERTY(bool IsExtended READ IsExtended)
    Q_PROPERTY(QString Comment READ Comment)
    Q_PROPERTY(ComPtr<IVTMultiplexer> DefaultMultiplexer READ DefaultMultiplexer)
    Q_PROPERTY(int Type READ type)
    Q_PROPERTY(int PGN READ PGN)
    Q_PROPERTY(int Priority READ priority)
    Q_PROPERTY(int SourceAddress READ SourceAddress)
    Q_PROPERTY(int DestinationAddress READ DestinationAddress)
    Q_PROPERTY(int J1939Mask READ j1939Mask)
    // Read by the property set.
    Q_PROPERTY(QString NameStr READ Name)
    Q_PROPERTY(QString CanIdStr READ canIdStr)
    Q_PROPERTY(QString CanIdHexStr READ canIdHexStr)
    Q_PROPERTY(QString Direction READ direction)
    Q_PROPERTY(QString TypeStr READ typeStr)
    Q_PROPERTY(int DisplayMode READ displayMode)
    Q_PROPERTY(int DataLength READ dataLength)
    Q_PROPERTY(int CycleTime READ cycleTime)
    Q_PROPERTY(bool IsPaused READ isPaused)
    Q_PROPERTY(bool IsTraced READ isTraced)
    Q_PROPERTY(int MinInterval READ minInterval)
    Q_PROPERTY(int Timeout READ timeout)
    Q_PROPERTY(QString PGNHex READ pgnHex)
    Q_PROPERTY(bool IsBRS READ isBRS)

public:
    explicit TAutoSymbol(TSymbol *symbol);
    TSymbol *symbol() const { return m_symbol; }

    QString Name() override;
    ComPtr<IVTApplication> Application() override;
    ComPtr<IVTSymbols> Collection() override;
    VtXferDirection XferDirection() override;
    int32_t CanId() override;
    int32_t CanIdHi() override;
    ComPtr<IVTMultiplexers> Multiplexers() override;
    int32_t MuxLength() override;
    int32_t MuxStart() override;
    bool IsExtended() override;
    QString Comment() override;
    ComPtr<IVTMultiplexer> DefaultMultiplexer() override;
    VtSymbolType Type() override;
    int32_t PGN() override;
    uint8_t Priority() override;
    int32_t SourceAddress() override;
    int32_t DestinationAddress() override;
    VtJ1939SymbolMask J1939Mask() override;

    ComPtr<IVTProperties> Properties() override;
    void BeginUpdateProperties() override {}
    void EndUpdateProperties() override {}
    void Select() override;

    int xferDirection() { return XferDirection(); }
    int type() { return Type(); }
    int priority() { return Priority(); }
    int j1939Mask() { return J1939Mask(); }
    QString canIdStr() const;
    QString canIdHexStr() const;
    QString direction() const;
    QString typeStr() const;
    int displayMode() const;
    int dataLength() const;
    int cycleTime() const;
    bool isPaused() const;
    bool isTraced() const;
    int minInterval() const;
    int timeout() const;
    QString pgnHex() const;
    bool isBRS() const;

private:
    TSymbol &model() const;
    TSymbol *m_symbol;
};
