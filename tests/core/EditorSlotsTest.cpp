#include <gtest/gtest.h>

#include "editor/EditorSlots.h"

using namespace lathpad;

TEST(EditorSlots, ReusesTheOnlyEmptyDocumentThenFreeSlotsThenGrows) {
    EditorSlots slots;
    EXPECT_EQ(slots.count(), 1);
    EXPECT_TRUE(slots.anyInUse());
    EXPECT_EQ(slots.allocate(true), 1);  // the empty start-up document
    EXPECT_EQ(slots.allocate(false), 2);
    slots.settings(2).MachType = 5;
    EXPECT_EQ(slots.allocate(false), 3);
    EXPECT_EQ(slots.settings(3).MachType, 5);  // a new slot starts as a copy

    slots.release(2);
    EXPECT_EQ(slots.allocate(false), 2);
    EXPECT_FALSE(slots.state(2).modified);

    for (int slot = 1; slot <= slots.count(); ++slot) slots.release(slot);
    EXPECT_FALSE(slots.anyInUse());
    EXPECT_EQ(slots.allocate(false), 1);
}
