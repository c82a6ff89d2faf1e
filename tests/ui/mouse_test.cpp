/*
 * Checks the mouse routines against the simulated mouse driver. The tests move the mouse or press
 * its buttons through Host calls or set the pointer directly, call the routine under test, and
 * look at its result, the driver's own state or the values kept in Mouse. Two kinds of coordinates
 * meet here: MouseSetPos and MouseGetX use screen ones, while MouseLocalX and MouseHideArea count
 * from the viewport's corner. Pointer shapes carry state between calls, since selecting the slot
 * that is already current sends nothing.
 */
#include "ui/mouse.h"

#include <gtest/gtest.h>

#include "pictures/pointer_shapes.h"
#include "platform/input/mouse.h"
#include "platform/video/bgi.h"
#include "ui/ui_fixture.h"

namespace {

using ui_testing::UiMachineTest;

class MouseTest : public UiMachineTest {
 protected:
  // Copies a shape into the driver's type, so that it can be compared whole with the one the
  // driver holds.
  static vpc::PointerShape DriverShape(const PointerShape& shape) {
    vpc::PointerShape driver;
    driver.hot_x = shape.hot_x;
    driver.hot_y = shape.hot_y;
    for (int i = 0; i < 16; ++i) {
      driver.screen_mask[i] = shape.screen_mask[i];
      driver.cursor_mask[i] = shape.cursor_mask[i];
    }
    return driver;
  }
};

TEST_F(MouseTest, ResetReportsTheDriver) {
  EXPECT_TRUE(MouseReset());
  EXPECT_FALSE(mouse.visible());
}

TEST_F(MouseTest, ResetWithoutADriverReportsNoMouse) {
  // The test relies on this machine becoming the current one when it is constructed; the fixture's
  // own is made current again below.
  vpc::Machine bare;
  EXPECT_FALSE(MouseReset());
  vpc::SetCurrent(&machine);
}

TEST_F(MouseTest, HideAndShowNestInTheDriversCounter) {
  // Each hide lowers the counter and each show raises it, and the pointer is visible at 0. Two
  // hides give -2, so the first show reaches only -1.
  MouseHide();
  MouseHide();
  MouseShow();
  EXPECT_FALSE(mouse.visible());
  MouseShow();
  EXPECT_TRUE(mouse.visible());
  MouseHideAndReset();
  EXPECT_FALSE(mouse.visible());
  EXPECT_EQ(mouse.hide_counter(), -1);
}

TEST_F(MouseTest, PositionsInScreenAndViewportCoordinates) {
  MouseSetPos(300, 200);
  vpc::SetViewPort(100, 50, 400, 300, true);
  EXPECT_EQ(MouseGetX(), 300);
  EXPECT_EQ(MouseGetY(), 200);
  EXPECT_EQ(MouseLocalX(), 200);
  EXPECT_EQ(MouseLocalY(), 150);
  const ScreenPoint local = MouseLocalPos();
  EXPECT_EQ(local.x, 200);
  EXPECT_EQ(local.y, 150);
}

TEST_F(MouseTest, RangeLimitsThePointer) {
  // The limits are left, top, right and bottom: x 500 is held at 100 and y 5 is raised to 20.
  MouseSetRange(10, 20, 100, 200);
  mouse.HostMoveTo(500, 5);
  EXPECT_EQ(MouseGetX(), 100);
  EXPECT_EQ(MouseGetY(), 20);
}

TEST_F(MouseTest, HideAreaTurnsViewportCoordinatesToScreenOnes) {
  vpc::SetViewPort(100, 50, 400, 300, true);
  MouseSetPos(130, 70);  // screen; (30, 20) in the viewport
  MouseHideArea(25, 15, 10, 10);  // screen (125, 65)..(134, 74)
  EXPECT_FALSE(mouse.visible());
  MouseShow();  // ends the area
  MouseSetPos(135, 70);
  MouseHideArea(25, 15, 10, 10);
  EXPECT_TRUE(mouse.visible()) << "x = 135 lies just right of the area";
}

struct ButtonCase {
  uint8_t host_buttons;
  uint8_t primary;
  bool primary_down;
  bool secondary_down;
};

class MouseButtonTest : public MouseTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(MouseButtonTest, PrimaryButtonSwapsTheButtons) {
  PrimaryButton = GetParam().primary;
  mouse.HostButtons(GetParam().host_buttons);
  EXPECT_EQ(MouseButtonDown(PrimaryButton), GetParam().primary_down);
  // Buttons are numbered 0 for left and 1 for right, so 1 - PrimaryButton is the other one.
  EXPECT_EQ(MouseButtonDown(1 - PrimaryButton), GetParam().secondary_down);
}

INSTANTIATE_TEST_SUITE_P(Buttons, MouseButtonTest,
                         ::testing::Values(ButtonCase{0x01, 0, true, false}, ButtonCase{0x02, 0, false, true},
                                           ButtonCase{0x01, 1, false, true}, ButtonCase{0x02, 1, true, false},
                                           ButtonCase{0x03, 1, true, true}, ButtonCase{0x00, 0, false, false}));

TEST_F(MouseTest, MotionCountsMickeysSinceTheLastCall) {
  mouse.HostMoveTo(100, 100);
  // Discards the counts of the first move, so the next call sees only the one from 100, 100 to
  // 108, 104: 8 pixels across and 4 down.
  MouseMotion();
  mouse.HostMoveTo(108, 104);
  const ScreenPoint motion = MouseMotion();
  EXPECT_EQ(motion.x, 8);   // 8 mickeys per 8 pixels horizontally
  EXPECT_EQ(motion.y, 8);   // 16 per 8 pixels vertically
  const ScreenPoint again = MouseMotion();
  EXPECT_EQ(again.x, 0);
  EXPECT_EQ(again.y, 0);
}

TEST_F(MouseTest, SetSpeedSendsAndKeepsTheValues) {
  MouseSetSpeed(30, 60, 99);
  uint16_t h = 0, v = 0, t = 0;
  vpc::MouseGetSensitivity(&h, &v, &t);
  EXPECT_EQ(h, 30);
  EXPECT_EQ(v, 60);
  EXPECT_EQ(t, 99);
  EXPECT_EQ(Mouse.horizontal_sensitivity, 30);
  EXPECT_EQ(Mouse.vertical_sensitivity, 60);
  EXPECT_EQ(Mouse.double_speed_threshold, 99);
}

TEST_F(MouseTest, SetCursorSendsOnlyWhenTheShapeChanges) {
  // Loading only fills a slot; the driver gets the shape when MouseSetCursor selects it.
  MouseLoadShape(kShapeNormal, ArrowPointer);
  MouseLoadShape(kShapeBusy, BusyPointer);
  MouseSetCursor(kShapeNormal);
  EXPECT_EQ(mouse.overlay().shape, DriverShape(ArrowPointer));
  EXPECT_EQ(Mouse.current_shape, kShapeNormal);

  // Someone else changes the driver's shape: selecting the current number sends nothing.
  const uint16_t masks[32] = {};
  // The hot spot 3, 3 serves as a marker: the arrow's is 0, 0, so reading 3 back shows that
  // nothing was sent since.
  vpc::MouseSetGraphicsCursor(3, 3, masks);
  MouseSetCursor(kShapeNormal);
  EXPECT_EQ(mouse.overlay().shape.hot_x, 3);

  MouseSetCursor(kShapeBusy);
  EXPECT_EQ(mouse.overlay().shape, DriverShape(BusyPointer));
  MouseSetCursor(kShapeNormal);
  EXPECT_EQ(mouse.overlay().shape, DriverShape(ArrowPointer));

  // Loading a slot forces the next selection to be sent, even of the same number.
  vpc::MouseSetGraphicsCursor(3, 3, masks);
  MouseLoadShape(kShapeNormal, ArrowPointer);
  EXPECT_EQ(Mouse.current_shape, kShapeNone);
  MouseSetCursor(kShapeNormal);
  EXPECT_EQ(mouse.overlay().shape, DriverShape(ArrowPointer));
}

struct ShapeCase {
  const PointerShape* shape;
  int hot_x;
  int hot_y;
};

class PointerShapeTest : public MouseTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(PointerShapeTest, ReachesTheDriverWithItsHotSpot) {
  // The drag slot is only a holder here; each shape goes through the same one.
  MouseLoadShape(kShapeDrag, *GetParam().shape);
  MouseSetCursor(kShapeDrag);
  const vpc::PointerShape sent = mouse.overlay().shape;
  EXPECT_EQ(sent, DriverShape(*GetParam().shape));
  // Both sides of the comparison above come from the same shape, so a wrong hot spot in the shape
  // itself shows only against these separate numbers.
  EXPECT_EQ(sent.hot_x, GetParam().hot_x);
  EXPECT_EQ(sent.hot_y, GetParam().hot_y);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PointerShapeTest,
                         ::testing::Values(ShapeCase{&ArrowPointer, 0, 0}, ShapeCase{&BusyPointer, 0, 0},
                                           ShapeCase{&MovePointer, 7, 7}, ShapeCase{&TextPointer, 6, 0}));

}  // namespace
