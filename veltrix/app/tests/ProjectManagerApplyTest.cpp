// The project manager's Apply on a DBC file in the whole program, with the
// DBC add-in: with two connections it asks which of them read the file, as
// the DBC document's own Apply does.
#include "veltrix/app/tests/ProgramWithAddIns.h"

#include "packages/dialogs/BusDialogsTexts.h"
#include "veltrix/app/ProgramRegistration.h"
#include "veltrix/toolwindows/app/ProjectManagerAppHost.h"

namespace {

class ProjectManagerApply : public TProgramWithAddIns
{
protected:
    void registerManagers() override
    {
        TProgramWithAddIns::registerManagers();
        RegisterProgramParts();
    }
};

TEST_F(ProjectManagerApply, ADbcFileAsksWhichConnectionsReadIt)
{
    newProject();
    ASSERT_TRUE(app->ActiveProject());
    ASSERT_TRUE(onVirtualNet(QStringLiteral("CAN")) && onVirtualNet(QStringLiteral("Body"), 2));
    const QString dbc = write("car.dbc", kDbc);
    serve(50);
    dialogs.clear();
    EXPECT_TRUE(ProjectManagerAppHost::ApplyFile(dbc));
    serve(300);
    EXPECT_TRUE(dialogs.contains(ZentGetResourceString(DlgSelectConns_Caption)))
        << dialogs.join(u'|').toStdString() << " / " << boxes.join(u'|').toStdString();
}

} // namespace
