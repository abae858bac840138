/*
 * Builds the list of recipe cards and brings it up to date whenever the page opens. A hidden card
 * serves as the template: its Slot_Recipe component holds references to the parts to fill, and the
 * list's view receives the template together with the scrolling content to put cards in. The build
 * shows no recipes by itself; Refresh first recomputes what the player's collectibles complete,
 * then has the view display the cards, and last switches the warning for an empty list.
 */
#include "screens/CollectionsPage.h"

#include <string>

#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "rewards/Data_Collectibles.h"
#include "rewards/Slot_Recipe.h"
#include "rewards/UIView_Collectibles.h"
#include "screens/FittedLabel.h"
#include "screens/ItemListBuilder.h"

using pw::GameObject;
using pw::Image;
using pw::RectTransform;
using pw::Text;
using pw::Theme;
using pw::UIBuilder;

namespace {

// Used for both the template and the grid's cells, so the two stay the same size.
constexpr pw::Vector2 kCardSize{470, 176};
constexpr float kRequirementSize = 56.0f;

// One recipe's card, kept inactive as the template of the list.
GameObject& BuildSlotTemplate(pw::Transform& parent) {
    Image& card = UIBuilder::CreatePanel(parent, "Template_RecipeSlot", Theme::PanelRaised, Theme::PanelRadius - 6);
    GameObject& slot = card.gameObject();
    RectTransform::Of(slot).sizeDelta = kCardSize;

    Text& title = FittedLabel::Create(card.transform(), "Text_RecipeTitle", "", Theme::BodySize, Theme::Text, true,
                                      pw::TextAlignment::Left);
    RectTransform::Of(title.gameObject()).Place({0, 0}, {320, 40}, {20, 12});

    GameObject& requirements = UIBuilder::CreateNode(card.transform(), "Content_Requirements");
    // The row's height is the picture plus the padding above and below it: 56 + 4 + 4 = 64. Of its
    // 330 units, 322 remain inside the padding, enough for five pictures with their gaps (5 * 56 +
    // 4 * 6 = 304) but not for six (366).
    RectTransform::Of(requirements).Place({0, 0}, {330, kRequirementSize + 8}, {16, 60});
    pw::HorizontalLayoutGroup& row = requirements.AddComponent<pw::HorizontalLayoutGroup>();
    row.spacing = 6;
    row.padding = {4, 4, 4, 4};
    row.expandChildHeight = false;
    // The template of one required piece, nested in the card's template; it is switched off so
    // that it doesn't show as a piece of its own.
    Image& requirement = UIBuilder::CreatePanel(requirements.transform(), "Template_RequirementSlot", {1, 1, 1, 1}, 0.0f);
    requirement.preserveAspect = true;
    requirement.raycastTarget = false;
    RectTransform::Of(requirement.gameObject()).sizeDelta = {kRequirementSize, kRequirementSize};
    requirement.gameObject().SetActive(false);

    Image& rewardBack = UIBuilder::CreatePanel(card.transform(), "Image_RewardBack", Theme::Track, Theme::PanelRadius - 10);
    rewardBack.raycastTarget = false;
    RectTransform::Of(rewardBack.gameObject()).Place({1, 0}, {96, 96}, {-18, 14});
    Image& reward = UIBuilder::CreatePanel(rewardBack.transform(), "Image_Reward", {1, 1, 1, 1}, 0.0f);
    reward.preserveAspect = true;
    reward.raycastTarget = false;
    // The inset of 10 on all sides leaves the picture 76 by 76 of the 96 unit backing.
    RectTransform::Of(reward.gameObject()).Stretch(10, 10, 10, 10);

    Text& progress = FittedLabel::Create(card.transform(), "Text_RecipeProgress", "", Theme::SmallSize, Theme::TextMuted, false,
                                         pw::TextAlignment::Left);
    // Measured from the bottom edge, it spans 126 to 160 units down the card, just below the
    // requirements, which end at 60 + 64 = 124.
    RectTransform::Of(progress.gameObject()).Place({0, 1}, {300, 34}, {20, -16});

    pw::Button& claim =
        UIBuilder::CreateButton(card.transform(), "Button_ClaimRecipe", "Claim", Theme::Accent, Theme::TextOnAccent);
    RectTransform::Of(claim.gameObject()).Place({1, 1}, {128, 50}, {-18, -10});
    // Lies exactly over the claim button, with the same anchor, size and offset, so a change to
    // one placement has to be made to the other.
    Image& claimed = UIBuilder::CreatePanel(card.transform(), "RecipeClaimed", Theme::Success, 22);
    claimed.raycastTarget = false;
    RectTransform::Of(claimed.gameObject()).Place({1, 1}, {128, 50}, {-18, -10});
    FittedLabel::Create(claimed.transform(), "Text", "Claimed", Theme::BodySize - 4, Theme::TextOnAccent, true,
                        pw::TextAlignment::Center);

    // The references point at parts found above by variable, not by name, so renaming a node
    // leaves them intact.
    slot.AddComponent<Slot_Recipe>([&](Slot_Recipe& s) {
        s.Text_Title = pw::Ref<Text>(&title);
        s.Text_Progress = pw::Ref<Text>(&progress);
        s.Content_Requirements = pw::Ref<RectTransform>(&RectTransform::Of(requirements));
        s.Image_Reward = pw::Ref<Image>(&reward);
        s.Template_RequirementSlot = pw::Ref<GameObject>(&requirement.gameObject());
        s.color_collected = {1, 1, 1, 1};
        s.color_notCollected = {0.32f, 0.27f, 0.29f, 0.45f};
        s.button_claim = pw::Ref<pw::Button>(&claim);
        s.RecipeClaimed = pw::Ref<GameObject>(&claimed.gameObject());
    });
    slot.SetActive(false);
    return slot;
}

} // namespace

CollectionsPage CollectionsPage::Build(pw::Transform& parent, const GameData& data) {
    GameObject& root = UIBuilder::CreateNode(parent, "List_Recipes");
    const ItemListBuilder::Parts list = ItemListBuilder::Build(
        root, ItemListBuilder::Flow::Grid, kCardSize, "No collections yet. Levels bring them; exploring finds their pieces.");
    GameObject& slotTemplate = BuildSlotTemplate(root.transform());
    UIView_Collectibles& view = root.AddComponent<UIView_Collectibles>([&](UIView_Collectibles& v) {
        v.data_collectibles = data.collectibles;
        v.Template_Slot = pw::Ref<GameObject>(&slotTemplate);
        v.Content_Recipes = pw::Ref<RectTransform>(list.content);
    });
    return {pw::Ref<UIView_Collectibles>(&view), pw::Ref<GameObject>(list.noItemsWarning)};
}

void CollectionsPage::Refresh() const {
    // With the view gone nothing is updated, the warning included.
    UIView_Collectibles* shown = view.Get();
    if (!shown) return;
    // A loaded save restores only which collectibles and recipes the player holds: what they complete
    // is worked out anew, as the exploration does before a flight.
    if (Data_Collectibles* data = shown->data_collectibles.get()) {
        // Both run before the cards are displayed; the other way round, the cards would be drawn
        // from the old status.
        data->RefreshAllRecipeStatus();
        data->RefreshNeededCollectibleList();
    }
    shown->Display_playerRecipes();
    // A view without collectibles data counts as empty too, so the warning shows rather than a
    // blank page.
    const bool none = !shown->data_collectibles || shown->data_collectibles->playerRecipes.empty();
    if (GameObject* empty = emptyWarning.Get()) empty->SetActive(none);
}
