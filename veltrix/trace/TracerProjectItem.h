#pragma once
// A tracer's settings in the project item of its trace file: name=value attributes written
// in a fixed order, read back with the ranges clamped (a type beyond the four kinds is the
// file type, formats beyond theirs the first one) and older names understood.

#include <QString>

#include <optional>

class TTracer;

// The attributes of a project item, as the tracer reads and writes them.
class ITraceItemAttributes
{
public:
    virtual ~ITraceItemAttributes() = default;
    virtual void Clear() = 0;
    virtual std::optional<QString> String(const QString &name) const = 0;
    virtual std::optional<int> Int(const QString &name) const = 0;
    virtual std::optional<bool> Bool(const QString &name) const = 0;
    virtual void SetString(const QString &name, const QString &value) = 0;
    virtual void SetInt(const QString &name, int value) = 0;
    virtual void SetBool(const QString &name, bool value) = 0;
};

#include <functional>

void SaveTracerToProjectItem(TTracer &tracer, ITraceItemAttributes &item);
// `setFilterName` makes the message filter of that name the tracer's (when there is one).
// Settings change without telling the document, which is reading them.
void LoadTracerFromProjectItem(TTracer &tracer, const ITraceItemAttributes &item,
                               const std::function<void(const QString &)> &setFilterName = {});
