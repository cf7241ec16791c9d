// The name=value settings of one project item (TVTAttributes).
#pragma once

#include <QList>
#include <QPair>
#include <QString>

class TProjectItemObject;
class TXmlElement;

class TVTAttributes
{
public:
    using Line = QPair<QString, QString>;

    explicit TVTAttributes(TProjectItemObject *parent) : m_parent(parent) {}

    TProjectItemObject *parent() const { return m_parent; }
    int count() const { return int(m_lines.size()); }
    const QList<Line> &lines() const { return m_lines; }

    // Whole line "name=value" at a 1-based position; empty when out of range.
    QString line(int position) const;
    // Value of the first attribute of that name.
    QString value(const QString &name, bool *found = nullptr) const;
    // Value at a 1-based position.
    QString valueAt(int position, bool *found = nullptr) const;

    // Removes every attribute; the item is changed when there were any.
    void clear();
    void setStringAttribute(const QString &name, const QString &value);
    bool getBoolAttribute(const QString &name, bool *found = nullptr) const;
    void setBoolAttribute(const QString &name, bool value);
    qint32 getIntAttribute(const QString &name, bool *found = nullptr) const;
    void setIntAttribute(const QString &name, qint32 value);

    const QString &privilegedName() const { return m_privilegedName; }
    void setPrivilegedName(const QString &name) { m_privilegedName = name; }

    // Copies the lines of another list without any notification.
    void assign(const TVTAttributes &other) { m_lines = other.m_lines; }
    // The lines as they are written: the privileged attribute first.
    QList<Line> linesForSaving();
    void saveToXml(TXmlElement &element);
    // Replaces the lines by the element's attributes.
    void loadFromXml(const TXmlElement &element);

    // Text of a 32-bit integer attribute: decimal, or hexadecimal after "$" or "0x".
    static bool parseInt(const QString &text, qint32 *value);

private:
    int indexOf(const QString &name) const;
    void replaceOrAppend(const QString &name, const QString &text, bool typedEqual);
    void changed();

    TProjectItemObject *m_parent;
    QList<Line> m_lines;
    QString m_privilegedName;
};
