#include "veltrix/symbols/ui/VariablesSettings.h"

#include "platform/registry/Registry.h"

#include <algorithm>

const char *const TVariablesSettings::kKey = "Software\\Zent\\Veltrix\\6.0\\Dialogs\\EditVariables";

namespace {

int oneOf(int value, std::initializer_list<int> allowed, int fallback)
{
    return std::find(allowed.begin(), allowed.end(), value) != allowed.end() ? value : fallback;
}

} // namespace

void TVariablesSettings::Read()
{
    TRegistry reg;
    if (!reg.OpenKeyReadOnly(QString::fromLatin1(kKey)))
        return;
    hasBounds = reg.ValueExists(QStringLiteral("Width")) && reg.ValueExists(QStringLiteral("Height"));
    if (hasBounds)
        bounds = QRect(reg.ReadIntegerDef(QStringLiteral("Left"), 0), reg.ReadIntegerDef(QStringLiteral("Top"), 0),
                       std::max(1, reg.ReadIntegerDef(QStringLiteral("Width"), 0)),
                       std::max(1, reg.ReadIntegerDef(QStringLiteral("Height"), 0)));
    bytesPerColumn = oneOf(reg.ReadIntegerDef(QStringLiteral("BytesPerColumn"), bytesPerColumn), {1, 2, 4}, 1);
    bytesPerRow = oneOf(reg.ReadIntegerDef(QStringLiteral("BytesPerRow"), bytesPerRow), {8, 10, 16}, 8);
    showNumbers = reg.ReadBoolDef(QStringLiteral("DropDownShowNumbers"), showNumbers);
    sortMode = oneOf(reg.ReadIntegerDef(QStringLiteral("DropDownSortMode"), sortMode), {0, 1, 2}, 1);
    tabKeyNavigates = reg.ReadBoolDef(QStringLiteral("TabKeyNavigatesValues"), tabKeyNavigates);
}

void TVariablesSettings::Write() const
{
    TRegistry reg;
    if (!reg.OpenKey(QString::fromLatin1(kKey), true))
        return;
    if (hasBounds) {
        reg.WriteInteger(QStringLiteral("Left"), bounds.left());
        reg.WriteInteger(QStringLiteral("Top"), bounds.top());
        reg.WriteInteger(QStringLiteral("Width"), bounds.width());
        reg.WriteInteger(QStringLiteral("Height"), bounds.height());
    }
    reg.WriteInteger(QStringLiteral("BytesPerColumn"), bytesPerColumn);
    reg.WriteInteger(QStringLiteral("BytesPerRow"), bytesPerRow);
    reg.WriteBool(QStringLiteral("DropDownShowNumbers"), showNumbers);
    reg.WriteInteger(QStringLiteral("DropDownSortMode"), sortMode);
    reg.WriteBool(QStringLiteral("TabKeyNavigatesValues"), tabKeyNavigates);
}

QRect TVariablesSettings::FitInto(const QRect &b, const QRect &desktop)
{
    if (!desktop.isValid())
        return b;
    QRect r = b;
    r.moveLeft(std::max(desktop.left(), std::min(r.left(), desktop.left() + desktop.width() - r.width())));
    r.moveTop(std::max(desktop.top(), std::min(r.top(), desktop.top() + desktop.height() - r.height())));
    return r;
}
