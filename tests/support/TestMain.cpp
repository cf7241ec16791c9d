// main() of every test program.
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>

#ifdef VELTRIX_TEST_GUI
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char **argv)
{
#ifdef VELTRIX_TEST_GUI
    // Only a default: a platform the caller has set stays in force.
    if (!std::getenv("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    TestEnvironment::setUp();
    int result = 0;
    {
        // The inner block destroys the application object before tearDown() removes the folders it
        // was given.
        TestApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    TestEnvironment::tearDown();
    return result;
}
