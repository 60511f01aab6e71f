// The floating joystick: placed under the finger, clamped to its radius, driven by keys too.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/UiBuilder.h"
#include "support/TestWorld.h"

using namespace pw;

namespace {

// Members initialise in declaration order, so w must stay first: in and stick are references into
// its runtime. Down, Move and Up each feed one pointer event and then step a frame, so a check
// after them sees the state that frame left.
struct JoystickWorld {
    pwtest::TestWorld w;
    Input& in = w.runtime().input();
    Joystick& stick = in.joystick();
    void Down(float x, float y) { in.PointerDown(x, y); w.Step(); }
    void Move(float x, float y) { in.PointerMove(x, y); w.Step(); }
    void Up() { in.PointerUp(in.pointerPosition().x, in.pointerPosition().y); w.Step(); }
};

TEST(Joystick, AppearsUnderTheFingerAndDeflectsWithinItsRadius) {
    JoystickWorld j;
    EXPECT_FALSE(j.stick.isHeld());
    j.Down(500, 600);
    EXPECT_TRUE(j.stick.isHeld());
    EXPECT_TRUE(j.stick.visible());
    EXPECT_EQ(j.stick.basePosition(), Vec2(500, 600));
    EXPECT_EQ(j.stick.Direction(), Vec2(0, 0));  // held but centred

    // Offsets are taken from the base at (500, 600) over a radius of 150 pixels: x = 575 gives 75
    // / 150 = 0.5. The last target lies (300, 300) away and is cut to length 1 along its diagonal,
    // 0.70711 on each axis.
    const struct { Vec2 to, deflection; } cases[] = {
        {{575, 600}, {0.5f, 0}},           {{650, 600}, {1, 0}},
        {{500, 450}, {0, -1}},             {{800, 600}, {1, 0}},  // beyond the radius: clamped
        {{800, 900}, {0.70711f, 0.70711f}},
    };
    for (auto& c : cases) {
        j.Move(c.to.x, c.to.y);
        EXPECT_NEAR(j.stick.Horizontal(), c.deflection.x, 1e-4f) << c.to.x << "," << c.to.y;
        EXPECT_NEAR(j.stick.Vertical(), c.deflection.y, 1e-4f) << c.to.x << "," << c.to.y;
    }
    // The handle stops at the rim, 150 * 0.70711 = 106.066 from the base, while the finger is at
    // 800.
    EXPECT_NEAR(j.stick.handlePosition().x, 500 + 106.066f, 1e-2f);
    EXPECT_EQ(j.stick.basePosition(), Vec2(500, 600));  // the base stays where the press began

    j.Up();
    EXPECT_FALSE(j.stick.isHeld());
    EXPECT_FALSE(j.stick.visible());
    EXPECT_EQ(j.stick.Direction(), Vec2(0, 0));
}

TEST(Joystick, RadiusIsInCanvasUnits) {
    JoystickWorld j;
    UiBuilder::CreateCanvas("Canvas");
    Screen::SetSize(540, 960);  // half scale: 150 units are 75 pixels
    j.Down(200, 200);
    j.Move(275, 200);
    EXPECT_FLOAT_EQ(j.stick.radiusPixels(), 75);
    EXPECT_NEAR(j.stick.Horizontal(), 1, 1e-5f);
}

TEST(Joystick, PressOnTheUiDoesNotStartIt) {
    JoystickWorld j;
    Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
    Button* b = UiBuilder::CreateButton("Home", canvas->transform(), "");
    RectTransform::Of(b->gameObject())->AnchorAt({0, 0}, {200, 200});
    j.Down(100, 100);
    EXPECT_TRUE(j.in.IsPointerOverUI());
    EXPECT_FALSE(j.stick.isHeld());
    j.Move(400, 400);  // dragging off the button does not start it either
    EXPECT_FALSE(j.stick.isHeld());
    j.Up();
    j.Down(700, 700);
    EXPECT_FALSE(j.in.IsPointerOverUI());
    EXPECT_TRUE(j.stick.isHeld());
}

TEST(Joystick, KeysAndStickDriveTheSameDeflection) {
    JoystickWorld j;
    // Both keys together would have length 1.414, so the deflection is scaled back to length 1.
    // With no finger down the stick counts as held but is not drawn.
    j.stick.SetDigitalStick(1, 1);
    EXPECT_TRUE(j.stick.isHeld());
    EXPECT_NEAR(j.stick.Horizontal(), 0.70711f, 1e-4f);
    EXPECT_NEAR(j.stick.Vertical(), 0.70711f, 1e-4f);
    EXPECT_FALSE(j.stick.visible());
    j.stick.SetAnalogStick(0.3f, 0);  // the stick wins over the keys while pushed
    EXPECT_NEAR(j.stick.Horizontal(), 0.3f, 1e-6f);
    j.stick.SetAnalogStick(2, 2);
    EXPECT_NEAR(j.stick.Direction().Magnitude(), 1, 1e-5f);
    // Centring the analog stick hands control back to the keys.
    j.stick.SetAnalogStick(0, 0);
    j.stick.SetDigitalStick(-1, 0);
    EXPECT_EQ(j.stick.Direction(), Vec2(-1, 0));
    j.Down(500, 500);  // a finger takes over
    j.Move(500, 650);
    EXPECT_EQ(j.stick.Direction(), Vec2(0, 1));
    // The left key is still set, so lifting the finger falls back to it instead of to zero.
    j.Up();
    EXPECT_EQ(j.stick.Direction(), Vec2(-1, 0));
    j.stick.SetDigitalStick(0, 0);
    EXPECT_FALSE(j.stick.isHeld());
}

TEST(Joystick, DisabledJoystickIgnoresTheFinger) {
    JoystickWorld j;
    j.stick.enabled = false;
    j.Down(500, 500);
    j.Move(600, 500);
    EXPECT_FALSE(j.stick.isHeld());
    EXPECT_EQ(j.stick.Horizontal(), 0);
}

}  // namespace
