// The project settings dialog on the tracers of a real project: an open
// tracer is changed directly (OK resizes its buffer); a closed one through
// the attributes of its project item, read with the older time-stamp flag
// and written back without losing the item's other attributes. The filter
// list offers the project's message filters.
#include "veltrix/trace/app/TracerSettingsSets.h"

#include "veltrix/trace/app/TraceManagerRegistration.h"
#include "veltrix/trace/TraceManager.h"
#include "veltrix/trace/Tracer.h"

#include "veltrix/app/App.h"
#include "veltrix/connections/MessageFilters.h"
#include "veltrix/app/ProjectSettingsDialog.h"
#include "typelibs/VT6ProjectSystem/Constants.h"
#include "typelibs/VT6ProjectSystem/ProjectSystem.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/Properties.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

namespace {

// Reads one property of a settings set as an integer. A name the set does not hold gives -100, a
// number no check here expects, so a missing property shows up as a failed comparison and not as a
// null dereference.
int intOf(IVTProperties *set, const char *name)
{
    ComPtr<IVTProperty> p = set->Item(Variant(QString::fromLatin1(name)));
    return p ? p->AsInteger() : -100;
}

// The found flag keeps a missing attribute apart from a stored 0: the first gives -100, the second
// 0.
int attribute(VTAttributes *a, const char *name)
{
    bool found = false;
    const int v = a->GetIntAttribute(Variant(QString::fromLatin1(name)), found);
    return found ? v : -100;
}

} // namespace

TEST(TracerSettingsSets, OpenTracersAreChangedDirectlyClosedOnesThroughTheirItem)
{
    // Declared before the application and the tracer, so it is destroyed after them and the files
    // stay on disk as long as either lives.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    RegisterTraceManager();
    TApplication app;
    ASSERT_TRUE(app.Initialize());
    EXPECT_TRUE(TracerSettingsSets::OfActiveProject().isEmpty()) << "no project, no tracers";
    app.NewProject(QStringLiteral("Tracers"), dir.path());
    ComPtr<IDispatch> active = ComPtr<IVTApplication>(app.AutomationObject())->ActiveProject();
    ComPtr<IVTProject> project = queryInterface<IVTProject>(active.get());
    ASSERT_TRUE(project);
    const QString kind = QString::fromLatin1(VT6ProjectSystem::vtProjectItemKindFile);
    const QString openFile = dir.filePath("Open.trc");
    // Empty files are enough, as only names and attributes matter. Notes.txt is there to be left
    // out of the sets. Closed.trc is added before Open.trc, which gives it index 0 below and the
    // open one index 1.
    for (const char *name : {"Closed.trc", "Open.trc", "Notes.txt"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ComPtr<IVTProjectItem> closedItem = project->AddItem(dir.filePath("Closed.trc"), kind);
    project->AddItem(openFile, kind);
    project->AddItem(dir.filePath("Notes.txt"), kind);
    ASSERT_TRUE(closedItem);
    ComPtr<VTFile> closedFile = queryInterface<VTFile>(closedItem->Object().get());
    ASSERT_TRUE(closedFile);
    // Kept to the end of the test: what the dialog writes to the closed item is read back through
    // this same object.
    ComPtr<VTAttributes> attributes = closedFile->Attributes();
    ASSERT_TRUE(attributes);
    // Only the older flag is set, with no TimestampFormat and no BufferType. The set must
    // therefore derive the format 1 from the flag and take the buffer type from the trace
    // manager's default.
    attributes->SetBoolAttribute(QStringLiteral("ShowAbsoluteTime"), true);
    attributes->SetIntAttribute(QStringLiteral("BufferSize"), 500);
    attributes->SetIntAttribute(QStringLiteral("CanIdFormat"), 1);

    TTracer tracer;
    // The file name is what ties this tracer to the project item Open.trc. That item got no
    // attributes, so the 2 and 1000 expected of sets[1] can come only from the tracer itself.
    tracer.SetFileName(openFile);
    tracer.SetBufferType(TCANLogBuffer::btRing);
    tracer.SetBufferSize(1000);
    tracer.SetTimestampFormat(2);

    const QList<ComPtr<IVTProperties>> sets = TracerSettingsSets::OfActiveProject();
    ASSERT_EQ(sets.size(), 2) << "only the trace files, in tree order";
    EXPECT_TRUE(sets[0]->Item(Variant(QStringLiteral("Name")))->AsString().endsWith("Closed.trc"));
    EXPECT_EQ(intOf(sets[0].get(), "TimestampFormat"), 1) << "the older flag: absolute";
    EXPECT_EQ(intOf(sets[0].get(), "BufferSize"), 500);
    EXPECT_EQ(intOf(sets[0].get(), "BufferType"), TTraceManager::Instance()->DefaultBufferType());
    EXPECT_EQ(intOf(sets[1].get(), "TimestampFormat"), 2);
    EXPECT_EQ(intOf(sets[1].get(), "BufferSize"), 1000);

    TMessageFilters::Initialize();
    TMessageFilters::Instance()->AddFilter(QStringLiteral("Engine"));
    TMessageFilters::Instance()->AddFilter(QStringLiteral("Body"));
    TProjectSettingsSources sources = TProjectSettingsSources::FromApplication();
    // The filters are added before this call, so that the sources the dialog is built from can
    // offer them.
    TracerSettingsSets::FillSources(sources);
    {
        TProjectSettingsDialog dialog(sources);
        dialog.ReadPages();
        QStringList listed;
        for (int i = 0; i < dialog.TracerPage().filter->count(); ++i)
            listed << dialog.TracerPage().filter->itemText(i);
        EXPECT_EQ(listed.mid(1), (QStringList{QStringLiteral("Engine"), QStringLiteral("Body")}))
            << "after the no-filter entry, the project's filters";
        ASSERT_TRUE(dialog.Node(pspTracer, 1));
        // Node 1 is the second tracer, the open one, in the same order as the sets above.
        dialog.SelectNode(dialog.Node(pspTracer, 1));
        dialog.TracerPage().bufferSize->setText(QStringLiteral("2000"));
        // QLineEdit does not emit editingFinished on setText, so the test emits it by hand, as
        // Return or leaving the field would.
        emit dialog.TracerPage().bufferSize->editingFinished();
        EXPECT_EQ(tracer.BufferSize(), 1000u) << "nothing changes before OK";
        dialog.WritePages();
    }
    // The new size reaches the open tracer, while its time-stamp format and the closed item's 500
    // stay as they were: writing all pages must not spread one edit to other values.
    EXPECT_EQ(tracer.BufferSize(), 2000u);
    EXPECT_EQ(tracer.TimestampFormat(), 2);
    EXPECT_EQ(attribute(attributes.get(), "BufferSize"), 500);
    // The sets are built afresh here, so this reads what the item holds after the write, not a
    // value kept from before.
    EXPECT_EQ(intOf(TracerSettingsSets::OfActiveProject()[0].get(), "TimestampFormat"), 1);
    EXPECT_EQ(attribute(attributes.get(), "CanIdFormat"), 1) << "the item's other attributes stay";
    // Starts as true, so the check below passes only if the call itself reports the attribute as
    // missing.
    bool found = true;
    attributes->GetStringAttribute(Variant(QStringLiteral("Filter")), found);
    EXPECT_FALSE(found) << "no filter is not written as an empty one";
    TMessageFilters::Cleanup();
    app.CleanUp();
}
