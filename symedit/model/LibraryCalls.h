#pragma once
// Conversions at the calls into the symbols library.

#include "platform/com/Variant.h"

#include <QStringList>
#include <QVariant>

#include <functional>

namespace symedit {

QVariant FromLibVariant(const Variant &v);
Variant ToLibVariant(const QVariant &v);
// Every "name=value" attribute with a value: kind 1 for "slot", 3 for the others.
void WriteAttributes(const QStringList &attributes, const std::function<void(const QString &, const QString &, int)> &add);

} // namespace symedit
