/*
 * One test that always passes, needing nothing but the test framework.
 */
#include <gtest/gtest.h>
TEST(Impressao, Ligado) { SUCCEED(); }
