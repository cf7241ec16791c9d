#include "veltrix/app/SplashScreen.h"

#include <gtest/gtest.h>

namespace {

TEST(SplashScreen, LesserMessagesDoNotReplaceMoreImportantOnes)
{
    TSplashScreen splash;
    const struct { const char *text; int priority; const char *shown; } steps[] = {
        {"Reading settings", 5, "Reading settings"},
        {"Loading project Demo", 2, "Loading project Demo"},
        {"Loading symbols", 4, "Loading project Demo"},
        {"Loading add-ins", 2, "Loading add-ins"},
        {"Error", 1, "Error"},
    };
    for (const auto &s : steps) {
        splash.ShowMessage(s.text, s.priority);
        EXPECT_EQ(splash.CurrentText(), s.shown) << s.text;
        EXPECT_EQ(splash.message(), s.shown) << s.text;
    }
}

} // namespace
