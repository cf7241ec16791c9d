#include "veltrix/macros/AutoVBSMacroFiles.h"

#include "common/automation/AutoObjectIn.h"

#include "common/automation/Enum_Impl.h"
#include "typelibs/Veltrix6/TypeLib.h"
#include "veltrix/app/App.h"
#include "veltrix/macros/AutoVBSMacroFile.h"
#include "veltrix/macros/VBSMacroDocTemplate.h"
#include "veltrix/macros/VBSMacroFiles.h"
#include "veltrix/macros/VBSMacroHost.h"

#include <QVariant>

namespace {

// The automation index as the list's own lookup takes it: a variant inside
// a variant stays one, so that the list can read it as number or name.
QVariant ListIndex(const Variant &index)
{
    if (index.vt() == (VT_BYREF | VT_VARIANT)) {
        try {
            return QVariant::fromValue(QVariant(index.dereferenced().toString()));
        } catch (const std::exception &) {
            return {};
        }
    }
    const Variant v = index.dereferenced();
    switch (v.vt()) {
    case VT_I2:
        return QVariant::fromValue(short(v.toInt()));
    case VT_I4:
        return v.toInt();
    case VT_BSTR:
        return v.toString();
    default:
        return {};
    }
}

} // namespace

TAutoVBSMacroFiles::TAutoVBSMacroFiles(TVBSMacroFiles *list)
    : TAutoIntfObjectEx(&Veltrix6TypeLib(), IID_IVTVBSMacroFiles), m_list(list)
{
}

TAutoVBSMacroFiles *TAutoVBSMacroFiles::Of(TVBSMacroFiles *list)
{
    return AutoObjectIn<TAutoVBSMacroFiles>(list);
}

TVBSMacroFiles &TAutoVBSMacroFiles::model() const
{
    checkConnected();
    return *m_list;
}

ComPtr<IVTVBSMacroFile> TAutoVBSMacroFiles::Item(const Variant &index)
{
    return ComPtr<IVTVBSMacroFile>(TAutoVBSMacroFile::Of(model().Item(ListIndex(index))));
}

ComPtr<IVTApplication> TAutoVBSMacroFiles::Application()
{
    TApplication *app = TApplication::Instance();
    return app ? ComPtr<IVTApplication>(app->AutomationObject()) : nullptr;
}

ComPtr<IDispatch> TAutoVBSMacroFiles::Parent()
{
    ComPtr<IVTApplication> app = Application();
    return app ? app.as<IDispatch>() : nullptr;
}

int32_t TAutoVBSMacroFiles::Count() { return model().Count(); }

ComPtr<IUnknown> TAutoVBSMacroFiles::NewEnum()
{
    TVBSMacroFiles &list = model();
    QList<ComPtr<IUnknown>> items;
    for (int i = 0; i < list.Count(); ++i)
        items << ComPtr<IUnknown>(static_cast<IVTVBSMacroFile *>(TAutoVBSMacroFile::Of(list.GetItem(i)))).as<IUnknown>();
    return ComPtr<IUnknown>(new TEnumVariant(static_cast<IVTVBSMacroFiles *>(this), items));
}

ComPtr<IVTVBSMacroFile> TAutoVBSMacroFiles::AddMacro(const QString &fullName)
{
    return ComPtr<IVTVBSMacroFile>(TAutoVBSMacroFile::Of(model().AddMacro(fullName)));
}

void TAutoVBSMacroFiles::RemoveMacro(IVTVBSMacroFile *file)
{
    // Only a file of this list can be removed; another object is no file of it.
    auto *object = dynamic_cast<TAutoVBSMacroFile *>(file);
    if (TVBSMacroFile *f = object ? object->File() : nullptr)
        model().RemoveMacro(f);
}

ComPtr<IVTVBSMacroFile> TAutoVBSMacroFiles::FindMacroProc(const QString &subName)
{
    return ComPtr<IVTVBSMacroFile>(TAutoVBSMacroFile::Of(model().FindMacroProc(subName, 0)));
}

ComPtr<IVTVBSMacroFile> TAutoVBSMacroFiles::NewMacroFile(const QString &name, const QString &description)
{
    QString error;
    TVBSMacroFile *file = model().NewMacroFile(name, description, TVBSMacroDocTemplate::MacroFolder(), &error);
    if (!file && !error.isEmpty())
        TVBSMacroHost::Instance().Ask(error, TVBSMacroHost::btOk);
    return ComPtr<IVTVBSMacroFile>(TAutoVBSMacroFile::Of(file));
}

void TAutoVBSMacroFiles::CheckFileDates() { model().CheckFileDates(); }
