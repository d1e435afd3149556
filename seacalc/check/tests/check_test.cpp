// placeholder replaced below
#include <gtest/gtest.h>
TEST(ExchangeCheck, Builds) {}
