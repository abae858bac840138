/*
 * Surrounds a vaping turn with what a map screen needs: a bottle to pour from, sounds, a way out
 * and a few small windows. BuildTurn picks the bottle, builds the turn's views and wires the
 * exits; Begin then either starts the turn or shows a card saying there is no liquid. The turn's
 * current stage, read from the VapingManager, decides whether leaving asks first and which stage
 * has to be quit. Nothing is stored here: listeners keep their own copies of the references and
 * check them each time they run.
 */
#include "screens/MapRunScreen.h"

#include <utility>

#include "core/BasicSceneManager.h"
#include "core/Data_InventoryManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/SceneManager.h"
#include "platform/ui/BackNavigation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIView.h"
#include "screens/HomeScreen.h"
#include "vaping/Data_VapingSettings.h"
#include "vaping/ExhaleDirectionManager.h"
#include "vaping/ExhaleManager.h"
#include "vaping/InhaleManager.h"
#include "vaping/LiquidFillManager.h"
#include "vaping/VapingManager.h"
#include "vaping/VapingSounds.h"
#include "vaping/VapingTurn.h"

using pw::GameObject;
using pw::Image;
using pw::RectTransform;
using pw::Text;
using pw::Theme;
using pw::UIBuilder;

// Keeps a selection that is found among the owned liquids. Any other selection, such as a mod,
// matches nothing in that list and is replaced by the first liquid.
bool MapRunScreen::ChooseBottle(Data_InventoryManager& inventory) {
    const Data_InventoryManager::ItemList* liquids = inventory.inventoryItems.Find("liquid");
    if (!liquids || liquids->empty()) return false;
    for (const auto& owned : *liquids) {
        if (owned == inventory.selected_Item) return true;
    }
    // Item and type change together, since the previous selection may have been of another type.
    inventory.selected_Item = liquids->front();
    inventory.selected_itemType = ItemType::liquid;
    return true;
}

// The bottle is settled before the views are built. Without an inventory or a liquid the views and
// exits are still built, and hasBottle tells Begin not to start the turn.
MapRunScreen::Turn MapRunScreen::BuildTurn(GameObject& canvas, const GameData& data, BasicSceneManager& sceneManager,
                                            const LeaveQuestion& question) {
    Turn turn;
    turn.hasBottle = data.inventory && ChooseBottle(*data.inventory);
    turn.player = VapingViews::Build(canvas.transform(), data, pw::Resources::Load<Data_VapingSettings>("Data/VapingSettings"));
    canvas.AddComponent<pw::AudioSource>([](pw::AudioSource& s) {
        s.clip = "ambience";
        s.loop = true;
        s.playOnAwake = true;
    });
    // The sounds sit on the turn's own object and watch it through a reference; without a turn
    // they are left out.
    if (VapingTurn* t = turn.player.turn.Get()) t->gameObject().AddComponent<VapingSounds>().turn = pw::Ref<VapingTurn>(t);
    WireLeaving(canvas.transform(), turn.player, sceneManager, question);
    return turn;
}

void MapRunScreen::Begin(pw::Transform& canvas, const Turn& turn) {
    VapingTurn* t = turn.player.turn.Get();
    if (turn.hasBottle && t) t->StartTurn();
    if (!turn.hasBottle) BuildNoLiquidView(canvas);
}

// Quits just the one stage that is running, then loads home. The quit has to come first, while the
// stage's manager still exists to write back what it holds. If the VapingManager is already gone,
// home is loaded all the same.
void MapRunScreen::Leave(const VapingViews::Built& player) {
    if (const VapingManager* vaping = player.vaping.Get()) {
        switch (vaping->vapeState()) {
        case VapeState::Liquid:
            if (LiquidFillManager* refill = player.refill.Get()) refill->QuitThisProcess();
            break;
        case VapeState::Inhale:
            if (InhaleManager* inhale = player.inhale.Get()) inhale->QuitThisProcess();
            break;
        case VapeState::Direction:
            if (ExhaleDirectionManager* aim = player.aim.Get()) aim->QuitThisProcess();
            break;
        case VapeState::Exhale:
            if (ExhaleManager* exhale = player.exhale.Get()) exhale->QuitThisProcess();
            break;
        // These two states have no stage to quit here. They are listed rather than left to a
        // default, so a compiler can warn when a new state is not handled.
        case VapeState::KeepUpSpeed:
        case VapeState::NotVaping:
            break;
        }
    }
    pw::SceneManager::LoadScene(HomeScreen::kBuildIndex);
}

void MapRunScreen::WireLeaving(pw::Transform& canvas, const VapingViews::Built& player, BasicSceneManager& sceneManager,
                               const LeaveQuestion& question, std::function<void()> before) {
    // One exit shared by the question's Leave button, the back action and the focus loss. It
    // captures by value because the listeners outlive this call, and it runs `before` ahead of
    // quitting the stage, while the turn is still as the player left it.
    const auto leave = [player, before = std::move(before)] {
        if (before) before();
        Leave(player);
    };
    pw::UIView& confirm = DimmedView(canvas, question.windowName, true);
    Image& card = TitledCard(confirm.transform(), "Card", {440, 320}, "Text_LeaveTitle", question.title, "Text_Leave",
                             question.warning, 100);
    pw::Button& stay = UIBuilder::CreateButton(card.transform(), "Button_Stay", "Stay", Theme::Accent, Theme::TextOnAccent);
    // The buttons are 180 wide with centres 100 to either side of the middle, so they span -190 to
    // -10 and 10 to 190: a gap of 20 between them, inside a card reaching 220 each way.
    RectTransform::Of(stay.gameObject()).Place({0.5f, 1}, {180, 76}, {-100, -28});
    pw::Button& yes = UIBuilder::CreateButton(card.transform(), "Button_Leave", "Leave", Theme::Secondary, Theme::TextOnAccent);
    RectTransform::Of(yes.gameObject()).Place({0.5f, 1}, {180, 76}, {100, -28});
    const pw::Ref<pw::UIView> confirmRef(&confirm);
    stay.onClick.AddListener([confirmRef] {
        if (pw::UIView* v = confirmRef.Get()) v->Hide();
    });
    yes.onClick.AddListener(leave);

    pw::BackNavigation& back = canvas.gameObject().AddComponent<pw::BackNavigation>();
    back.onBack.AddListener([player, leave, confirmRef] {
        const VapingManager* vaping = player.vaping.Get();
        pw::UIView* ask = confirmRef.Get();
        // Asks only when there is a question to show and a turn under way. A missing window or
        // manager counts as nothing to ask about, so the player can still get out.
        if (!ask || !vaping || vaping->vapeState() == VapeState::NotVaping) {
            leave();
            return;
        }
        // Later siblings are drawn on top, and the back button below is added after this window,
        // as other views may be. Without the move they would cover the question.
        ask->transform().SetAsLastSibling();
        ask->Show();
    });
    // Coming back into focus reads the save into fresh item objects, which a refill or an inhale
    // under way would not see: it would pour into or drain a tank that is no longer the player's. So
    // losing focus in those stages leaves the screen as the back action does, before the scene
    // manager saves, and the save holds what the stage wrote back. The later stages look their items
    // up anew whenever they need them, so they go on across a reload.
    sceneManager.callbackOnFocusLost.AddListener([player, leave] {
        // No question is shown here, because the player is already looking elsewhere. With no turn
        // running, or in the remaining stages, a focus loss changes nothing.
        const VapingManager* vaping = player.vaping.Get();
        if (vaping && (vaping->vapeState() == VapeState::Liquid || vaping->vapeState() == VapeState::Inhale)) leave();
    });
    pw::Button& backButton = UIBuilder::CreateButton(canvas, "Button_Back", "Back", Theme::Secondary, Theme::TextOnAccent);
    RectTransform::Of(backButton.gameObject()).Place({0, 0}, {120, 64}, {16, 24});
    const pw::Ref<pw::BackNavigation> backRef(&back);
    // Goes through the back action instead of calling `leave`, so the button and the back key
    // follow the same rules about asking.
    backButton.onClick.AddListener([backRef] {
        if (pw::BackNavigation* b = backRef.Get()) b->GoBack();
    });
}

// Its button loads home directly rather than through Leave: Begin shows this card only when it has
// not started the turn, so there is no stage to quit. A `before` given to WireLeaving does not run
// on this path.
void MapRunScreen::BuildNoLiquidView(pw::Transform& canvas) {
    Image& card = TitledCard(canvas, "Window_NoLiquid", {460, 320}, "Text_NoLiquidTitle", "No liquid", "Text_NoLiquid",
                             "Buy a liquid in the shop to fill your tank, then come back.", 100);
    pw::Button& back = UIBuilder::CreateButton(card.transform(), "Button_BackHome", "Back", Theme::Accent, Theme::TextOnAccent);
    RectTransform::Of(back.gameObject()).Place({0.5f, 1}, {220, 76}, {0, -28});
    back.onClick.AddListener([] { pw::SceneManager::LoadScene(HomeScreen::kBuildIndex); });
}

Text& MapRunScreen::Label(pw::Transform& parent, const std::string& name, const std::string& text, float size, pw::Color color,
                          bool bold) {
    Text& label = UIBuilder::CreateLabel(parent, name, text, size, color);
    label.bold = bold;
    // Text too long for its box shrinks, down to size 12, so callers can give fixed boxes for
    // texts of differing length.
    label.autoSize = true;
    label.fontSizeMin = 12;
    return label;
}

pw::UIView& MapRunScreen::DimmedView(pw::Transform& canvas, const std::string& name, bool closeOnBack) {
    GameObject& window = UIBuilder::CreateNode(canvas, name);
    Image& dim = window.AddComponent<Image>();
    dim.color = {0, 0, 0, 0.45f};
    pw::UIView& view = window.AddComponent<pw::UIView>([&](pw::UIView& v) { v.closeOnBack = closeOnBack; });
    // Built hidden; the caller shows it through the returned view.
    window.SetActive(false);
    return view;
}

// Title and text are placed from the top edge, leaving the bottom for the caller's buttons. In a
// card 320 high with a text height of 100, the title takes 30 to 90 and the text 96 to 196; a
// button 76 high, 28 above the bottom edge, takes 216 to 292. A taller text needs a taller card,
// or it runs into the buttons.
Image& MapRunScreen::TitledCard(pw::Transform& parent, const std::string& name, pw::Vector2 size, const std::string& titleName,
                                const std::string& title, const std::string& textName, const std::string& text, float textHeight) {
    Image& card = UIBuilder::CreatePanel(parent, name, Theme::Panel, Theme::PanelRadius);
    RectTransform::Of(card.gameObject()).Place({0.5f, 0.5f}, size);
    Text& heading = Label(card.transform(), titleName, title, Theme::TitleSize - 4, Theme::Text, true);
    RectTransform::Of(heading.gameObject()).Place({0.5f, 0}, {size.x - 40, 60}, {0, 30});
    Text& body = Label(card.transform(), textName, text, Theme::BodySize, Theme::TextMuted);
    RectTransform::Of(body.gameObject()).Place({0.5f, 0}, {size.x - 40, textHeight}, {0, 96});
    return card;
}
