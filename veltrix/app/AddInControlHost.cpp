/*
 * Creates a control from its class id, ties the control's object to the life of its widget, and
 * reads a class's toolbox icon from the registry. The reference sits in a holder that is a child
 * of the widget, and the holder's name tells an object created here from one the caller attached.
 */
#include "veltrix/app/AddInControlHost.h"

#include "platform/com/ComRuntime.h"
#include "platform/com/Guid.h"
#include "platform/registry/Registry.h"
#include "typelibs/Veltrix6/ControlWidget.h"

#include <QPixmap>

#include <QObject>
#include <QWidget>

#include <stdexcept>

namespace {

// A child of the content widget holding the reference to its object: the
// object goes when the widget goes, after the widget's own children.
class TControlObjectHolder : public QObject
{
public:
    TControlObjectHolder(QWidget *widget, ComPtr<IUnknown> object, const QString &name = QStringLiteral("VTControlObject"))
        : QObject(widget), m_object(std::move(object))
    {
        setObjectName(name);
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
    // Each failure raises, so the caller never gets a null widget.
    if (!GUID::tryParse(clsid, classId))
        throw std::runtime_error("the class id is no GUID");
    ComPtr<IVTControlWidget> object = createInstance<IVTControlWidget>(classId);
    if (!object)
        throw std::runtime_error("the class hands out no widget");
    QWidget *widget = object->Widget();
    if (!widget)
        throw std::runtime_error("the class made no widget");
    // The widget owns the holder as its parent, so nothing else deletes it. Without it the
    // object's local reference would end with this function.
    new TControlObjectHolder(widget, ComPtr<IUnknown>(object));
    return widget;
}

void AddInControlHost::AttachObject(QWidget *content, ComPtr<IUnknown> object)
{
    // With either one null nothing is attached.
    if (content && object)
        new TControlObjectHolder(content, std::move(object), QStringLiteral("VTOwnObject"));
}

namespace {
IUnknown *heldObject(QWidget *content, QLatin1String name)
{
    if (!content)
        return nullptr;
    // Looks at direct children only; with several holders of one name the first wins.
    for (QObject *child : content->children())
        if (auto *holder = dynamic_cast<TControlObjectHolder *>(child); holder && holder->objectName() == name)
            return holder->Object();
    return nullptr;
}
} // namespace

IUnknown *AddInControlHost::ObjectOf(QWidget *content) { return heldObject(content, QLatin1String("VTControlObject")); }

IUnknown *AddInControlHost::AttachedObjectOf(QWidget *content) { return heldObject(content, QLatin1String("VTOwnObject")); }

QIcon AddInControlHost::ClassIcon(const QString &clsid)
{
    constexpr int TileSize = 16;
    GUID classId;
    if (!GUID::tryParse(clsid, classId))
        return {};
    TRegistry reg(KEY_READ);
    reg.SetRootKey(HKEY_CLASSES_ROOT);
    if (!reg.OpenKeyReadOnly(QStringLiteral("\\CLSID\\") + classId.toString() + QStringLiteral("\\ToolboxBitmap32")))
        return {};
    const QString value = reg.ReadString(QString());
    // The last comma splits file and index, so a path may contain commas: "/a,b/tools.png,2" gives
    // "/a,b/tools.png" and 2. Without a comma the index is 0.
    const qsizetype comma = value.lastIndexOf(u',');
    bool numbered = false;
    const int index = comma < 0 ? 0 : value.mid(comma + 1).trimmed().toInt(&numbered);
    const QString file = (comma < 0 ? value : value.left(comma)).trimmed();
    if ((comma >= 0 && !numbered) || index < 0)
        return {};
    const QPixmap image(file);
    if (image.isNull())
        return {};
    // An image no wider than a tile is a single icon, used whole and only for index 0.
    if (image.width() <= TileSize)
        return index == 0 ? QIcon(image) : QIcon();
    // In an image 48 wide, index 2 ends exactly at 48 and fits; index 3 would need 64 and gives no
    // icon.
    if ((index + 1) * TileSize > image.width())
        return {};
    return QIcon(image.copy(index * TileSize, 0, TileSize, qMin(TileSize, image.height())));
}
