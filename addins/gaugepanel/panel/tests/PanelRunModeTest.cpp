#include <gtest/gtest.h>
TEST(PanelRunMode, Placeholder) {}
