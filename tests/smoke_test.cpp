/*
 * Holds two toolkit records to their fixed sizes in bytes.
 */
#include <gtest/gtest.h>

#include "kit/kit_types.h"

TEST(Records, KeepTheirSizes) {
    EXPECT_EQ(sizeof(Event), 20u);
    EXPECT_EQ(sizeof(FileEntry), 24u);
}
