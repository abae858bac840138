/*
 * Exercises Slider and Button by calling their methods directly, without canvas or pointer, while
 * counters in the listeners show which calls were announced.
 */
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "support/RuntimeTest.h"

using namespace pw;

class WidgetTest : public RuntimeTest {};

TEST_F(WidgetTest, SliderValueStaysWithinItsBounds) {
    Slider& bar = GameObject::Create("XPBar").AddComponent<Slider>();
    int changes = 0;
    bar.onValueChanged.AddListener([&](float) { ++changes; });
    bar.SetMaxValue(25);
    bar.SetMinValue(4);
    EXPECT_EQ(bar.value(), 4.0f) << "raising the minimum pulls the value up";
    bar.SetValue(30);
    EXPECT_EQ(bar.value(), 25.0f);
    EXPECT_NEAR(bar.normalizedValue(), 1.0f, 1e-6f);
    // The value is already 25, so nothing is announced; the two changes are the pull up to 4 and
    // the clamped 30.
    bar.SetValue(25);
    EXPECT_EQ(changes, 2);
    // Minimum and maximum are now equal; the empty range must give 0 instead of dividing by zero.
    bar.SetMinValue(25);
    EXPECT_EQ(bar.normalizedValue(), 0.0f);
}

TEST_F(WidgetTest, ButtonClicksOnlyWhenInteractableAndActive) {
    GameObject& go = GameObject::Create("Start");
    Button& button = go.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    EXPECT_TRUE(button.Click());
    button.interactable = false;
    EXPECT_FALSE(button.Click());
    button.interactable = true;
    go.SetActive(false);
    EXPECT_FALSE(button.Click());
    EXPECT_EQ(clicks, 1);
}
