#include <gtest/gtest.h>

#include "editor/EditorSlots.h"

using namespace lathpad;

TEST(EditorSlots, ReusesTheOnlyEmptyDocumentThenFreeSlotsThenGrows) {
    EditorSlots slots;
    EXPECT_EQ(slots.count(), 1);
    EXPECT_FALSE(slots.anyInUse());
    EXPECT_EQ(slots.allocate(true), 1);  // the empty start-up document
    EXPECT_EQ(slots.allocate(true), 1);  // still empty: taken again
    EXPECT_EQ(slots.allocate(false), 2);
    EXPECT_EQ(slots.allocate(false), 3);

    slots.release(2);
    EXPECT_FALSE(slots.inUse(2));
    EXPECT_EQ(slots.allocate(false), 2);
    EXPECT_TRUE(slots.inUse(2));

    for (int slot = 1; slot <= slots.count(); ++slot) slots.release(slot);
    EXPECT_FALSE(slots.anyInUse());
    EXPECT_EQ(slots.allocate(false), 1);
}
