#pragma once

#include <QString>

// Gives the test process private folders for everything the suite writes
// below the user's home (registry, configuration, data, runtime sockets), so
// that tests never touch a real user's settings and can run in parallel.
namespace TestEnvironment {

// Sets the folder variables to a fresh temporary folder (unless they are
// the ones a parent test process made), and VELTRIX_TEST_BIN, unless set, to
// the folder of the built programs.
// Call before the Qt application object is made.
void setUp();

// The temporary root folder of this test process.
QString root();

// Removes the temporary root folder.
void tearDown();

} // namespace TestEnvironment
