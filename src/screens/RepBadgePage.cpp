/*
 * Assembles the level badge and ties the XP boost's countdown to the stored boost state. The
 * circle, caption, bar and boost pill are laid out first, then handed to a TimeEvent and a RepUI
 * on the same root. When the countdown is set up, its end date is saved and the boost switched on;
 * when it runs out, the boost is cleared from the skill and time data before the badge looks
 * again. Four named events lead to the same level refresh.
 */
#include "screens/RepBadgePage.h"

#include "core/Data_Time.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/CountUp.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIWiring.h"
#include "progression/Data_SkillManager.h"
#include "progression/RepUI.h"
#include "time/TimeEvent.h"

using pw::GameObject;
using pw::RectTransform;
using pw::Text;
using pw::Theme;
using pw::UIBuilder;

namespace {

// Diameter of the level circle. Half of it as corner radius makes the panel round, and with kGap
// it sets where the caption and bar begin: 60 + 8 = 68 from the left.
constexpr float kCircle = 60.0f;
constexpr float kGap = 8.0f;

Text& BoldLabel(pw::Transform& parent, const std::string& name, const std::string& text, float size, pw::Color color,
                pw::TextAlignment alignment) {
    Text& label = UIBuilder::CreateLabel(parent, name, text, size, color, alignment);
    label.bold = true;
    label.autoSize = true;
    label.fontSizeMin = 12;
    // Text stays on one line and shrinks instead, down to the minimum size set above. A caller may
    // lower that minimum afterwards, as the countdown label does.
    label.wrap = false;
    return label;
}

} // namespace

RepBadgePage RepBadgePage::Build(pw::Transform& parent, const GameData& data) {
    GameObject& root = UIBuilder::CreateNode(parent, "RepBadge");

    pw::Image& circle = UIBuilder::CreatePanel(root.transform(), "Image_Level", Theme::Accent, kCircle * 0.5f);
    RectTransform::Of(circle.gameObject()).Place({0, 0.5f}, {kCircle, kCircle});
    // Inset by 6 on each side, the ring is 60 - 12 = 48 across, so its radius must be 24 to stay
    // round.
    pw::Image& ring = UIBuilder::CreatePanel(circle.transform(), "Image_LevelRing", Theme::AccentDark, (kCircle - 12) * 0.5f);
    RectTransform::Of(ring.gameObject()).Stretch(6, 6, 6, 6);
    Text& level = BoldLabel(circle.transform(), "Rep_LevelTxt", "1", 30, Theme::Text, pw::TextAlignment::Center);
    RectTransform::Of(level.gameObject()).Stretch(6, 6, 6, 6);

    Text& caption = UIBuilder::CreateLabel(root.transform(), "Text_LevelCaption", "Level", Theme::SmallSize, Theme::TextMuted,
                                           pw::TextAlignment::Left);
    RectTransform::Of(caption.gameObject()).SetAnchors({0, 0}, {1, 0.5f});
    RectTransform::Of(caption.gameObject()).SetOffsets({kCircle + kGap, 2}, {0, 0});

    GameObject& barObject = UIBuilder::CreateNode(root.transform(), "progressBar");
    RectTransform::Of(barObject).SetAnchors({0, 0.5f}, {1, 0.5f});
    // Measured from the strip's middle: in a strip 64 high the bar runs from 38 to 54, under the
    // caption in the upper half.
    RectTransform::Of(barObject).SetOffsets({kCircle + kGap, 6}, {-4, 22});
    pw::Slider& bar = barObject.AddComponent<pw::Slider>();
    bar.fillColor = Theme::Secondary;
    barObject.AddComponent<pw::CountUp>().bar = pw::Ref<pw::Slider>(&bar);

    // The boost pill covers the caption and the bar while a boost runs: the percentage above the
    // time it has left, each on a line of its own so the whole countdown fits.
    pw::Image& boost = UIBuilder::CreatePanel(root.transform(), "XPBoostObj", Theme::Gold, 13);
    RectTransform::Of(boost.gameObject()).SetAnchors({0, 0}, {1, 1});
    // Starts 4 left of the caption and bar, at 64, so that neither shows beside the pill.
    RectTransform::Of(boost.gameObject()).SetOffsets({kCircle + kGap - 4, 2}, {0, -2});
    Text& boostText = BoldLabel(boost.transform(), "XpBoostText", "", Theme::SmallSize - 2, Theme::TextOnAccent, pw::TextAlignment::Center);
    RectTransform::Of(boostText.gameObject()).SetAnchors({0, 0}, {1, 0.5f});
    RectTransform::Of(boostText.gameObject()).SetOffsets({4, 3}, {-4, 1});
    Text& remaining = BoldLabel(boost.transform(), "Text_timeRemaining", "", Theme::SmallSize - 6, Theme::TextOnAccent,
                                pw::TextAlignment::Center);
    RectTransform::Of(remaining.gameObject()).SetAnchors({0, 0.5f}, {1, 1});
    RectTransform::Of(remaining.gameObject()).SetOffsets({4, -1}, {-4, -3});
    remaining.fontSizeMin = 10;
    boost.gameObject().SetActive(false);

    // Made before RepUI, which needs a reference to it as its timeManager.
    TimeEvent& countdown = root.AddComponent<TimeEvent>([&](TimeEvent& t) { t.Text_timeRemaining = pw::Ref<Text>(&remaining); });
    RepUI& rep = root.AddComponent<RepUI>([&](RepUI& r) {
        r.data_skills = data.skills;
        r.progressBar = pw::Ref<pw::Slider>(&bar);
        r.Rep_LevelTxt = pw::Ref<Text>(&level);
        r.timeManager = pw::Ref<TimeEvent>(&countdown);
        r.timeData = data.time;
        r.XPBoostObj = pw::Ref<GameObject>(&boost.gameObject());
        r.XpBoostText = pw::Ref<Text>(&boostText);
    });

    // The listeners run long after Build has returned, so they capture this Ref and the shared
    // pointers by value and check each before use.
    const pw::Ref<RepUI> repRef(&rep);
    const std::shared_ptr<Data_SkillManager> skills = data.skills;
    const std::shared_ptr<Data_Time> time = data.time;
    // A new end date is stored at once so a restart finds it; the boost applies from its set-up on,
    // which after a restart is the restored date's.
    countdown.callback_eventSetupComplete.AddListener([repRef, skills] {
        if (RepUI* r = repRef.Get()) r->SaveXPBoostEndDate();
        if (skills) skills->ActivateXPBoost();
    });
    countdown.eventCallbacks.AddListener([repRef, skills, time] {
        // The order matters: both data objects drop the boost first, so the badge's recheck does
        // not run while they still hold it.
        if (skills) skills->ResetXPBoost();
        if (time) time->ResetXPBoost();
        if (RepUI* r = repRef.Get()) r->RecheckXPBoost();
    });

    // A synced clock or a restored save may bring back a stored boost.
    pw::UIWiring& wiring = root.AddComponent<pw::UIWiring>();
    for (const char* event : {"Refresh_XP", "Refresh_Level", "TimeSyncCompleted", "LoadSuccessful"})
        wiring.Call(event, rep, &RepUI::RefreshRepLevel);

    // Filled by position, so the order must match the struct's fields: level, then boostCountdown.
    return {repRef, pw::Ref<TimeEvent>(&countdown)};
}
