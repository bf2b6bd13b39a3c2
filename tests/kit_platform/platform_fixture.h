// A kit opened in graphics mode on the headless backend, with the queue started.
#pragma once

#include <gtest/gtest.h>

#include "kit/backend.h" // the feed side, to inject input directly
#include "kit/dos_services.h"
#include "kit/kit.h"
#include "tests/support/input_script.h"

class KitPlatform : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        kitReset();
        ASSERT_EQ(kitOpenGraphics(kitDisplayVga), 0);
        ASSERT_EQ(kitSetDisplay(256), 0);
        kitStartEvents(1);
    }
    void TearDown() override { kitReset(); }

    // Lets the script feed `steps` steps through polls that keep the queue intact.
    static void feed(int steps) {
        Event e;
        for (int i = 0; i < steps; ++i)
            kitPeekEvent(50, &e);
    }
};
