#pragma once

#include "addins/gaugepanel/controls/ComponentText.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

// Between Qt objects and component text trees, by their meta-objects. The
// published properties are the Q_PROPERTYs of our classes (Qt's own are left
// out); class-info entries add what Qt lacks: "default:<P>" the stream
// default (a property equal to it is not written), "kind:<P>" = "colour" for
// colour values written by name, "stored:<P>" an invokable bool member that
// decides whether P is written. QObject* properties are sub-objects, written
// and read under dotted names.
namespace ComponentStreaming {

struct TWriteRules
{
    // Style files write enumerations and Booleans even when at their default.
    bool EnumDefaults = false;
    // Undotted names left out (compared ignoring case).
    QStringList Excluded;
};

// The class name files write for an object: its "StreamClass" class-info
// entry, else its C++ class name.
QString StreamClassName(const QObject *object);

// Appends the properties of `object` that are to be written.
void WriteProperties(const QObject *object, std::vector<TTextProperty> &out, const QString &prefix = {},
                     const TWriteRules &rules = {});

// Runs the setters of the properties in `text` on `object`, between its
// BeginLoading() and Loaded() when it has them. Unknown properties, values
// the property's type cannot take and identifiers its enumeration lacks
// are skipped; the count of skipped properties is returned.
int ReadProperties(QObject *object, const TTextObject &text);

// The classes a file may create, by class name (ignoring case). Only these
// are ever made: a file cannot name an arbitrary class.
class TClassTable
{
public:
    using TFactory = std::function<QObject *(QObject *parent)>;
    void Register(const QString &className, TFactory factory);
    // A new object of the class, or nullptr when it is not registered.
    QObject *Create(const QString &className, QObject *parent) const;

private:
    std::vector<std::pair<QString, TFactory>> m_classes;
};

// Reads `text` into `root`, then creates its nested objects of registered
// classes (named by the object name, parented to the object they nest in)
// and reads them the same way; objects of unknown classes are skipped with
// their contents. Returns the number of skipped objects.
int ReadTree(QObject *root, const TTextObject &text, const TClassTable &classes);

} // namespace ComponentStreaming
