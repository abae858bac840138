/*
 * Lays a heading and a row of equally treated link buttons across the parent, all driven by one
 * table. Each table entry names the button, its label and the scene manager method that opens the
 * page, so the order of the entries is the order on screen. The manager is looked up at the tap,
 * and a tap after it has gone does nothing.
 */
#include "screens/CommunityLinks.h"


#include "core/BasicSceneManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBuilder.h"

namespace {

struct Link {
    const char* name;
    const char* label;
    void (BasicSceneManager::*open)();
};

constexpr Link kLinks[] = {
    {"Button_Community_Chat", "Chat", &BasicSceneManager::A_URL_Discord},
    {"Button_Community_Video", "Videos", &BasicSceneManager::A_URL_Youtube},
    {"Button_Community_Social", "News", &BasicSceneManager::A_URL_Facebook},
    {"Button_Community_Photo", "Photos", &BasicSceneManager::A_URL_Instagram},
};

} // namespace

void CommunityLinks::Build(pw::Transform& parent, float top, pw::Ref<BasicSceneManager> manager) {
    using pw::RectTransform;
    using pw::Theme;
    pw::Text& heading = pw::UIBuilder::CreateLabel(parent, "Text_Community", "Join the community", Theme::SmallSize, Theme::TextMuted);
    RectTransform& headingRect = RectTransform::Of(heading.gameObject());
    headingRect.SetAnchors({0, 0}, {1, 0});
    headingRect.pivot = {0.5f, 0};
    headingRect.SetOffsets({Theme::Margin, top}, {-Theme::Margin, top + 32});

    pw::GameObject& row = pw::UIBuilder::CreateNode(parent, "Row_Community");
    RectTransform& rowRect = RectTransform::Of(row);
    rowRect.SetAnchors({0, 0}, {1, 0});
    rowRect.pivot = {0.5f, 0};
    // With `top` at 700 the heading takes 700 to 732 and the buttons 740 to 820, which is `top` +
    // kHeight.
    rowRect.SetOffsets({Theme::Margin, top + 40}, {-Theme::Margin, top + kHeight});
    pw::HorizontalLayoutGroup& layout = row.AddComponent<pw::HorizontalLayoutGroup>();
    layout.spacing = 10;
    layout.expandChildWidth = true;
    for (const Link& link : kLinks) {
        pw::Button& button = pw::UIBuilder::CreateButton(row.transform(), link.name, link.label, Theme::Secondary, Theme::TextOnAccent);
        pw::Text& label = *button.gameObject().Find("Text")->GetComponent<pw::Text>();
        label.fontSize = label.fontSizeMax = static_cast<int>(Theme::SmallSize + 2);
        // Four buttons share the width, so a label stays on one line and shrinks, down to size 14,
        // instead of wrapping.
        label.wrap = false;
        label.autoSize = true;
        label.fontSizeMin = 14;
        RectTransform::Of(label.gameObject()).Stretch(6, 0, 6, 0);
        const auto open = link.open;
        button.onClick.AddListener([manager, open] {
            if (BasicSceneManager* m = manager.Get()) (m->*open)();
        });
    }
}
