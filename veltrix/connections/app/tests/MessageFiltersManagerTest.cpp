// The message filters inside the application: the MessageFilters object,
// the filters' project items and the project host's count for packages.
#include "veltrix/connections/MessageFilters.h"
#include "veltrix/connections/app/ConnectionsManager.h"

#include "projectsystem/ProjectHost.h"
#include "projectsystem/ProjectItems.h"
#include "projectsystem/Project_Impl.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/Filters.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppObjects.h"

#include <gtest/gtest.h>

// Follows two filters through the automation collection, the project's item tree and the count the
// project host gives. Each change is made on one side and checked on another, so the three views
// have to stay in step.
TEST(MessageFiltersManager, FiltersLiveInTheProjectAndCountForPackages)
{
    RegisterConnectionsManager();
    {
        TApplication app;
        ASSERT_TRUE(app.Initialize());
        ComPtr<IVTMessageFilters> filters = TAppObjects::As<IVTMessageFilters>(TAppObjectKind::MessageFilters);
        ASSERT_TRUE(filters);
        app.NewProject(QStringLiteral("Filters"), QString());
        ASSERT_TRUE(app.IsProjectOpen());
        ComPtr<IVTMessageFilter> brakes = filters->Add(Variant("Brakes"));
        ASSERT_TRUE(brakes);
        // No name is given, so one is made up. The number is the first free one for that name, not
        // the filter count: "Brakes" is there already and the result is still "Filter1".
        ComPtr<IVTMessageFilter> named = filters->Add(Variant());
        ASSERT_TRUE(named);
        EXPECT_EQ(named->Name(), "Filter1");
        EXPECT_EQ(filters->Count(), 2);
        TProjectItems *items = app.ActiveProject()->messageFilters().projectItems();
        ASSERT_TRUE(items);
        EXPECT_TRUE(items->find("Brakes")) << "the filter's project item";
        // Lower case on purpose: the lookup ignores case.
        EXPECT_EQ(filters->Item(Variant("brakes")).get(), brakes.get()) << "by name, one object per filter";
        EXPECT_EQ(filters->Item(Variant(1)).get(), brakes.get());
        // Positions run from 1 to Count(), here 2, so 0 and 3 lie just outside and give null, not
        // an error.
        EXPECT_FALSE(filters->Item(Variant(0)));
        EXPECT_FALSE(filters->Item(Variant(3)));
        ComPtr<IVTMessageFilterItem> item = brakes->AddItem();
        ASSERT_TRUE(item);
        // The two changes are made as one update, and the child item must carry the symbols once
        // it has ended.
        brakes->BeginUpdate();
        item->setSelectedSymbols("A;B");
        item->setType(vtFilterItemSelectedSymbols);
        brakes->EndUpdate();
        EXPECT_EQ(item->SelectedSymbols(), "A;B");
        TProjectItems *children = items->find("Brakes")->projectItems();
        ASSERT_TRUE(children && children->count() == 1);
        EXPECT_EQ(children->item(1)->object()->attributes().value("Symbols"), "A;B");
        brakes->EndUpdate();  // alone: nothing happens

        ASSERT_TRUE(app.ActiveProject()->application());
        EXPECT_EQ(app.ActiveProject()->application()->messageFilterCount(), 2) << "what a package reports";
        // The held reference names the filter to remove, and its project item has to go too.
        filters->Remove(named.get());
        EXPECT_EQ(filters->Count(), 1);
        EXPECT_FALSE(items->find("Filter1"));
        app.CleanUp();
        EXPECT_FALSE(TMessageFilters::Instance());
    }
    // Two managers were registered, so both are emptied once the application is destroyed.
    TApplication::SetManager(mkConnections, {});
    TApplication::SetManager(mkMessageFilters, {});
}
