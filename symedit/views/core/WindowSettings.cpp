/*
 * Loads and stores a dialog's width, height and two further integers under one registry key, with
 * the same four value names in both directions. Reading overwrites the caller's variables in
 * place, so what they hold on entry serves both as the default and as the basis of the result.
 */
#include "symedit/views/core/WindowSettings.h"

#include "platform/registry/Registry.h"

namespace symedit {

namespace {

QString absoluteKey(const QString &key) { return key.startsWith(u'\\') ? key : QLatin1Char('\\') + key; }

void readInt(const TRegistry &reg, const QString &name, int &value)
{
    if (reg.GetDataType(name) == TRegDataType::rdInteger)
        value = reg.ReadInteger(name);
}

} // namespace

bool ReadWindowSettings(const QString &regPath, int &width, int &height, int &propValue1, int &propValue2)
{
    TRegistry reg;
    if (!reg.KeyExists(absoluteKey(regPath)) || !reg.OpenKeyReadOnly(absoluteKey(regPath)))
        return false;
    // Kept because readInt overwrites the references: with 800 and 600 passed in and the same
    // stored, the result is false although the key was read.
    const int oldWidth = width, oldHeight = height;
    readInt(reg, QStringLiteral("Width"), width);
    readInt(reg, QStringLiteral("Height"), height);
    readInt(reg, QStringLiteral("PropValue1"), propValue1);
    readInt(reg, QStringLiteral("PropValue2"), propValue2);
    return width != oldWidth || height != oldHeight;
}

bool ReadWindowSettings(const QString &regPath, int &width, int &height)
{
    int p1 = 0, p2 = 0;
    return ReadWindowSettings(regPath, width, height, p1, p2);
}

bool WriteWindowSettings(const QString &regPath, int width, int height, int propValue1, int propValue2)
{
    TRegistry reg;
    if (!reg.OpenKey(absoluteKey(regPath), true))
        return false;
    reg.WriteInteger(QStringLiteral("Width"), width);
    reg.WriteInteger(QStringLiteral("Height"), height);
    // A negative value skips the write, so a number stored earlier stays in the key.
    if (propValue1 >= 0)
        reg.WriteInteger(QStringLiteral("PropValue1"), propValue1);
    if (propValue2 >= 0)
        reg.WriteInteger(QStringLiteral("PropValue2"), propValue2);
    return true;
}

} // namespace symedit
