#include "veltrix/app/AddInControlHost.h"

#include "platform/com/ComRuntime.h"
#include "platform/com/Guid.h"
#include "typelibs/Veltrix6/ControlWidget.h"

#include <QObject>
#include <QWidget>

#include <stdexcept>

namespace {

// A child of the content widget holding the reference to its object: the
// object goes when the widget goes, after the widget's own children.
class TControlObjectHolder : public QObject
{
public:
    TControlObjectHolder(QWidget *widget, ComPtr<IUnknown> object) : QObject(widget), m_object(std::move(object))
    {
        setObjectName(QStringLiteral("VTControlObject"));
    }
    IUnknown *Object() const { return m_object.get(); }

private:
    ComPtr<IUnknown> m_object;
};

} // namespace

QWidget *AddInControlHost::CreateControl(TWindow *owner, const QString &clsid)
{
    (void)owner;
    GUID classId;
    if (!GUID::tryParse(clsid, classId))
        throw std::runtime_error("the class id is no GUID");
    ComPtr<IVTControlWidget> object = createInstance<IVTControlWidget>(classId);
    if (!object)
        throw std::runtime_error("the class hands out no widget");
    QWidget *widget = object->Widget();
    if (!widget)
        throw std::runtime_error("the class made no widget");
    new TControlObjectHolder(widget, ComPtr<IUnknown>(object));
    return widget;
}

IUnknown *AddInControlHost::ObjectOf(QWidget *content)
{
    if (!content)
        return nullptr;
    for (QObject *child : content->children())
        if (auto *holder = dynamic_cast<TControlObjectHolder *>(child))
            return holder->Object();
    return nullptr;
}
