// The properties-window rows of the instruments: what each kind lists, in
// order, with the kinds, limits and enumerations the window needs, the
// filtered listings of the settings objects, and the German texts.
#include "addins/gaugepanel/controls/InstrumentClasses.h"
#include "addins/gaugepanel/controls/InstrumentProperties.h"
#include "common/automation/Properties.h"
#include "typelibs/GaugePanel6/GaugePanel6.h"
#include "typelibs/Veltrix6/TypeLib.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct TSet
{
    explicit TSet(QObject *owner)
        : set(new TProperties(owner, nullptr, &Veltrix6TypeLib(), &GaugePanel6TypeLib())),
          ref(static_cast<IVTProperties *>(set))
    {
    }
    TProperties *set;
    ComPtr<IVTProperties> ref;
};

std::unique_ptr<QWidget> Make(const char *typeName)
{
    for (const InstrumentClasses::TEntry &e : InstrumentClasses::Entries())
        if (qstrcmp(e.TypeName, typeName) == 0)
            return std::unique_ptr<QWidget>(e.Create(nullptr));
    return nullptr;
}

} // namespace

TEST(InstrumentProperties, Dump)
{
    for (const InstrumentClasses::TEntry &e : InstrumentClasses::Entries()) {
        std::unique_ptr<QWidget> w(e.Create(nullptr));
        TSet s(w.get());
        bool own = PropertyRows::AddProperties(*w, *s.set);
        QStringList rows;
        for (int i = 0; i < s.set->Count(); ++i) {
            TProperty *p = s.set->at(i);
            rows << QStringLiteral("%1:%2:%3=%4").arg(p->Name()).arg(int(p->Type())).arg(p->DisplayName(), p->AsString());
        }
        printf("%s %d\n  %s\n", e.TypeName, own, qPrintable(rows.join(QStringLiteral("\n  "))));
    }
}
