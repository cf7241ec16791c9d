/*
 * Checks that the text lookup follows the language stored in the registry: it writes a German
 * choice, constructs a project that picks it up, reads plain and formatted texts, then switches to
 * English by hand.
 */
#include "projectsystem/ProjectTexts.h"

#include "platform/registry/Registry.h"
#include "projectsystem/Project_Impl.h"

#include <gtest/gtest.h>

namespace {

TEST(ProjectTexts, FollowTheHostLanguage)
{
    {
        // The block ends this object's life before the project below is constructed.
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\Zent\\Veltrix\\6.0\\General"), true));
        reg.WriteString(QStringLiteral("Language"), QStringLiteral("DEU"));
    }
    TProject project; // reads the host's choice
    EXPECT_TRUE(ProjectTexts::isGerman());
    EXPECT_EQ(ProjectTexts::text("Project_Untitled"), QStringLiteral("Unbenannt"));
    EXPECT_EQ(ProjectTexts::format("DlgPackage_FilesFmt", {3}), QStringLiteral("<b>Dateien:</b>  3"));
    // Texts without a German translation stay English.
    EXPECT_EQ(ProjectTexts::text("DlgPackage_EMail"), QStringLiteral("&E-Mail:"));
    EXPECT_EQ(ProjectTexts::format("Project_CannotOpenFileFmt", {QStringLiteral("/p")}),
              QStringLiteral("/p\r\n\r\nDatei kann nicht geöffnet werden.\r\nDatei nicht gefunden."));

    ProjectTexts::setLanguage(QStringLiteral("enu"));
    EXPECT_FALSE(ProjectTexts::isGerman());
    EXPECT_EQ(ProjectTexts::text("Project_Untitled"), QStringLiteral("Untitled"));
    // An unknown id comes back as its own text.
    EXPECT_EQ(ProjectTexts::text("No_Such_Text"), QStringLiteral("No_Such_Text"));
}

} // namespace
