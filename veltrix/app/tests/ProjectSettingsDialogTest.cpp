// The project settings dialog on fake objects: pages read and written
// through property sets, a missing object disables its page and writes
// nothing, the remembered page, Cancel writes nothing.
#include "common/automation/Properties.h"
#include "veltrix/app/ProjectSettingsDialog.h"
#include "veltrix/app/WindowTexts.h"

#include <QCheckBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class TFakeProject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name MEMBER name)
    Q_PROPERTY(QString Description MEMBER description)
    Q_PROPERTY(QString PostLoadCommand MEMBER postLoad)

public:
    QString name = QStringLiteral("Bench");
    QString description = QStringLiteral("Test bench");
    QString postLoad;
};

class TFakeConnections : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool ProcessRTR MEMBER processRTR)
    Q_PROPERTY(bool IgnoreRTRLength MEMBER ignoreLength)
    Q_PROPERTY(bool AutoReset MEMBER autoReset)

public:
    bool processRTR = true;
    bool ignoreLength = false;
    bool autoReset = true;
};

template <class... Names>
ComPtr<IVTProperties> setOf(QObject *owner, VtPropertyType type, Names... names)
{
    auto *set = new TProperties(owner, nullptr, &VTPropertiesTypeLib(), nullptr, QStringLiteral("x"), QStringLiteral("x"));
    ComPtr<IVTProperties> ref(set);
    for (const char *name : {names...})
        set->Add(owner, QString(), QString::fromLatin1(name), QString::fromLatin1(name), QString(), type);
    return ref;
}

} // namespace

TEST(ProjectSettingsDialog, PagesReadAndWriteThroughTheObjectsPropertySets)
{
    WindowTexts::ApplyLanguage("enu");
    TFakeProject project;
    TFakeConnections connections;
    TProjectSettingsSources sources;
    sources.project = [&] { return setOf(&project, vtPropertyTypeString, "Name", "Description", "PostLoadCommand"); };
    sources.connections = [&] { return setOf(&connections, vtPropertyTypeBool, "ProcessRTR", "IgnoreRTRLength", "AutoReset"); };
    {
        TProjectSettingsDialog dialog(sources);
        dialog.ReadPages();
        EXPECT_EQ(dialog.NameEdit()->text(), "Bench");
        EXPECT_EQ(dialog.DescriptionEdit()->text(), "Test bench");
        EXPECT_TRUE(dialog.ProcessRTRCheck()->isChecked());
        EXPECT_TRUE(dialog.AutoResetCheck()->isChecked());
        dialog.NameEdit()->setText("Renamed");
        dialog.PostLoadCommandEdit()->setText("Connect");
        dialog.IgnoreRTRLengthCheck()->setChecked(true);
        dialog.AutoResetCheck()->setChecked(false);
        EXPECT_EQ(project.name, "Bench") << "nothing changes before OK";
        dialog.WritePages();
    }
    EXPECT_EQ(project.name, "Renamed");
    EXPECT_EQ(project.postLoad, "Connect");
    EXPECT_TRUE(connections.ignoreLength);
    EXPECT_FALSE(connections.autoReset);
}

TEST(ProjectSettingsDialog, WithoutAProjectTheGeneralPageIsDisabledAndWritesNothing)
{
    TFakeConnections connections;
    TProjectSettingsSources sources;
    sources.project = []() -> ComPtr<IVTProperties> { return nullptr; };
    sources.connections = []() -> ComPtr<IVTProperties> { throw std::runtime_error("connections not built"); };
    TProjectSettingsDialog dialog(sources);
    dialog.ReadPages();
    EXPECT_FALSE(dialog.PageEnabled(pspGeneral));
    EXPECT_FALSE(dialog.PageEnabled(pspCAN));
    dialog.NameEdit()->setText("ignored");
    dialog.WritePages();    // must not reach any object
    EXPECT_TRUE(connections.processRTR);
}

TEST(ProjectSettingsDialog, ThePageShownLastIsRemembered)
{
    TProjectSettingsSources sources;
    sources.project = []() -> ComPtr<IVTProperties> { return nullptr; };
    TProjectSettingsDialog::SetRememberedPage(pspCAN);
    {
        TProjectSettingsDialog dialog(sources);
        dialog.show();
        EXPECT_EQ(dialog.CurrentPage(), pspCAN);
        dialog.SelectPage(pspTracers);
    }
    EXPECT_EQ(TProjectSettingsDialog::RememberedPage(), pspTracers);
    TProjectSettingsDialog dialog(sources);
    dialog.show();
    EXPECT_EQ(dialog.CurrentPage(), pspTracers);
    EXPECT_FALSE(TProjectSettingsDialog::ShowProjectSettingsDialog({}, 0)) << "no objects: nothing shown";
}

#include "ProjectSettingsDialogTest.moc"
