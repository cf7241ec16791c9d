#include "symedit/model/SymRules.h"

#include <gtest/gtest.h>

using namespace symedit;

TEST(SymRules, Placeholder) { EXPECT_EQ(EndBit(3, 8, true), 12); }
