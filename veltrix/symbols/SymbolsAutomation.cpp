#include "veltrix/symbols/SymbolsAutomation.h"

#include "common/automation/AutoObjectIn.h"

#include "veltrix/symbols/EnumAuto.h"
#include "veltrix/symbols/MultiplexerAuto.h"
#include "veltrix/symbols/SymbolsAuto.h"
#include "veltrix/symbols/SymbolsManager.h"
#include "veltrix/symbols/SymbolsManagerAuto.h"
#include "veltrix/symbols/ShownPropertySet.h"
#include "veltrix/symbols/VariableAuto.h"
#include "veltrix/symbols/SignalAuto.h"
#include "veltrix/symbols/Signals.h"

#include "common/automation/Properties.h"
#include "platform/threads/MainThread.h"
#include "typelibs/Veltrix6/TypeLib.h"
#include "veltrix/connections/ConnectionsHost.h"

IVTSymbolsManager *AutoObjectOf(TSymbolsManager *m) { return AutoObjectIn<TAutoSymbolsManager>(m); }
IVTSymbols *AutoObjectOf(TSymbols *s) { return AutoObjectIn<TAutoSymbols>(s); }
IVTSymbol *AutoObjectOf(TSymbol *s) { return AutoObjectIn<TAutoSymbol>(s); }
IVTMultiplexers *AutoObjectOf(TMultiplexers *m) { return AutoObjectIn<TAutoMultiplexers>(m); }
IVTMultiplexer *AutoObjectOf(TMultiplexer *m) { return AutoObjectIn<TAutoMultiplexer>(m); }
IVTVariables *AutoObjectOf(TVariables *v) { return AutoObjectIn<TAutoVariables>(v); }
IVTVariable *AutoObjectOf(TVariable *v) { return AutoObjectIn<TAutoVariable>(v); }
IVTEnums *AutoObjectOf(TEnums *e) { return AutoObjectIn<TAutoEnums>(e); }
IVTEnum *AutoObjectOf(TEnum *e) { return AutoObjectIn<TAutoEnum>(e); }
IVTSignals *AutoObjectOf(TSignals *s) { return AutoObjectIn<TAutoSignals>(s); }
IVTSignal *AutoObjectOf(TSignal *s) { return AutoObjectIn<TAutoSignal>(s); }

TSymbols *SymbolsOfAutoObject(IVTSymbols *object)
{
    auto *a = dynamic_cast<TAutoSymbols *>(object);
    return a && !a->isDisconnected() ? a->symbols() : nullptr;
}

TEnum *EnumOfAutoObject(IVTEnum *object)
{
    auto *a = dynamic_cast<TAutoEnum *>(object);
    return a && !a->isDisconnected() ? a->table() : nullptr;
}

namespace SymbolsAuto {

ComPtr<IVTApplication> Application() { return ConnectionsHost().ApplicationObject(); }

Variant ToVariant(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType: return Variant();
    case QMetaType::Bool: return Variant(v.toBool());
    case QMetaType::Int: return Variant(int32_t(v.toInt()));
    case QMetaType::UInt: return Variant(uint32_t(v.toUInt()));
    case QMetaType::LongLong: return Variant(int64_t(v.toLongLong()));
    case QMetaType::ULongLong: return Variant(uint64_t(v.toULongLong()));
    case QMetaType::Double: return Variant(v.toDouble());
    default: return Variant(v.toString());
    }
}


int ItemIndex(const Variant &index, int count, const std::function<int(const QString &)> &indexOfName,
              TIndexRule rule)
{
    auto position = [count](int n) { return n >= 1 && n <= count ? n - 1 : -1; };
    if (index.vt() == (VT_VARIANT | VT_BYREF)) {
        const Variant v = index.dereferenced();
        QString text;
        try {
            text = v.valueType() == VT_BSTR ? v.toString() : v.converted(VT_BSTR).toString();
        } catch (...) {
            return -1;
        }
        bool ok = false;
        const int n = text.trimmed().toInt(&ok);
        if (rule == TIndexRule::NumberThenName && ok && n != 0)
            return position(n);
        const int byName = indexOfName(text);
        if (byName >= 0 || rule == TIndexRule::NumberThenName)
            return byName;
        return ok ? position(n) : -1;
    }
    const Variant v = index.isByRef() ? index.dereferenced() : index;
    const VARTYPE t = v.valueType();
    if (t == VT_I2 || t == VT_I4)
        return position(v.toInt());
    if (t == VT_BSTR)
        return indexOfName(v.toString());
    return -1;
}

TProperties *NewPropertySet(QObject *object, const QString &objectType, const QString &objectName)
{
    ComPtr<IVTApplication> app = Application();
    auto *set = new TProperties(object, app.get(), &VTPropertiesTypeLib(), &Veltrix6TypeLib(), objectName, objectType);
    set->IgnoreNameProp();
    return set;
}

void AddProperty(TProperties *set, const QString &category, const char *name, const QString &display,
                 const QString &help, VtPropertyType type, int helpContext, const char *enumGuid, bool readOnly)
{
    TProperty *p = set->Add(nullptr, category, QString::fromLatin1(name), display, help, type,
                            enumGuid ? QString::fromLatin1(enumGuid) : QString());
    if (helpContext)
        p->setHelpContext(helpContext);
    if (readOnly)
        p->setWritable(false);
}

int32_t ShowProperties(IVTProperties *set)
{
    ComPtr<IVTApplication> app = Application();
    ComPtr<IApplication> host = app ? app.as<IApplication>() : nullptr;
    return host ? host->AddAndShowProperties(set) : 0;
}

namespace {

ComPtr<IApplication> host()
{
    ComPtr<IVTApplication> app = Application();
    return app ? app.as<IApplication>() : nullptr;
}

} // namespace

void RefreshProperties(int32_t cookie)
{
    if (cookie <= 0)
        return;
    if (ComPtr<IApplication> h = host(); h && h->ContainsProperties(cookie))
        h->UpdateProperties();
}

void WithdrawProperties(int32_t cookie)
{
    if (cookie <= 0)
        return;
    if (ComPtr<IApplication> h = host())
        h->RemoveProperties(cookie);
}

void WithdrawShownProperties(const TAutomationSlot &slot)
{
    if (auto *shown = dynamic_cast<TShownPropertySet *>(slot.get()))
        WithdrawProperties(shown->PropertiesCookie());
}

void OnMain(const std::function<void()> &work) { platform::MainThread::run(work); }

} // namespace SymbolsAuto
