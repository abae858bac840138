/*
 * Drives two pop-up queues frame by frame and checks what their labels, icons and windows show.
 * Each fixture builds its own canvas in SetUp, keeps plain pointers to the components and hands
 * them to the queue component under test. A test then queues items, runs frames and reads the
 * components back. In the first fixture the view's events feed the history of shown pop-ups and
 * report each closing. The second relies on the component's own display time, which makes its
 * frame counts matter.
 */
#include <memory>
#include <string>
#include <vector>

#include "core/Item_Mod.h"
#include "home/C_UIWindow.h"
#include "notifications/Notification.h"
#include "notifications/Notification_v2.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIView.h"
#include "rewards/Collectible.h"
#include "support/RuntimeTest.h"

using pw::GameObject;

namespace {

// Builds a bare item whose icon path is derived from its name, so a test can check both from one
// string: "mod_1" gives "Art/Items/mod_1.svg".
std::shared_ptr<Item> Mod(const std::string& name) {
    auto mod = std::make_shared<Item_Mod>();
    mod->name = name;
    mod->icon = {"Art/Items/" + name + ".svg"};
    return mod;
}

} // namespace

// The pop-up view hides itself after a second; its hidden event tells the queue.
class Notification_v2Test : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        GameObject& canvas = pw::UIBuilder::CreateCanvas("Canvas");
        GameObject& popup = pw::UIBuilder::CreateNode(canvas.transform(), "Window_Notification");
        view = &popup.AddComponent<pw::UIView>([](pw::UIView& v) { v.autoHideSeconds = 1.0f; });
        icon = &pw::UIBuilder::CreatePanel(popup.transform(), "Image_Icon");
        title = &pw::UIBuilder::CreateLabel(popup.transform(), "Text_Title", "");
        description = &pw::UIBuilder::CreateLabel(popup.transform(), "Text_Description", "");
        popup.SetActive(false);
        // The queue component sits on the canvas rather than on the pop-up, so switching the
        // pop-up off leaves the component's own object active.
        notifications = &canvas.AddComponent<Notification_v2>([&](Notification_v2& n) {
            n.icon = pw::Ref<pw::Image>(icon);
            n.Text_Title = pw::Ref<pw::Text>(title);
            n.Text_Description = pw::Ref<pw::Text>(description);
            n.NotifUIView = pw::Ref<pw::UIView>(view);
        });
        // The text is copied at the moment of showing, because the next pop-up writes into the
        // same label. The list is thus the order of appearance.
        view->onShown.AddListener([this] { shown.push_back(description->text); });
        view->onHidden.AddListener([this] { notifications->Closed(); });
    }
    // Long enough for a pop-up to show, stay and hide.
    void PlayOne() { Frames(120); }

    // These point at components that SetUp creates in the canvas; the fixture deletes none of
    // them.
    pw::UIView* view = nullptr;
    pw::Image* icon = nullptr;
    pw::Text* title = nullptr;
    pw::Text* description = nullptr;
    Notification_v2* notifications = nullptr;
    std::vector<std::string> shown;
};

TEST_F(Notification_v2Test, TheInstanceIsSetWhenTheComponentStarts) {
    // Adding the component does not set the instance; its start in the first frame does. The other
    // tests therefore run one frame before they queue anything.
    EXPECT_EQ(Notification_v2::instance.Get(), nullptr);
    Frames(1);
    EXPECT_EQ(Notification_v2::instance.Get(), notifications);
}

TEST_F(Notification_v2Test, APopUpShowsAtOnceWithTheItemsIconTitleAndName) {
    Frames(1);
    // The capture has to exist before the call, since the message is logged while
    // QueueNotification runs.
    pw::LogCapture capture;
    notifications->QueueNotification(Mod("mod_1"), Notification_v2::NotificationType::bought);
    EXPECT_TRUE(capture.Contains("Display Notification"));
    EXPECT_TRUE(notifications->animInProgress);
    // No frame has passed since the call, so an idle queue must display its first item within
    // QueueNotification itself.
    EXPECT_TRUE(view->IsVisible());
    EXPECT_EQ(title->text, "Bought");
    EXPECT_EQ(description->text, "mod_1");
    EXPECT_EQ(icon->sprite.path, "Art/Items/mod_1.svg");
    PlayOne();
    EXPECT_FALSE(notifications->animInProgress);
    EXPECT_FALSE(view->gameObject().activeSelf());
}

TEST_F(Notification_v2Test, WaitingPopUpsShowNewestFirst) {
    Frames(1);
    // Nothing is on screen yet, so this one shows directly and never waits. That is why four calls
    // leave three entries in the queue.
    notifications->QueueNotification(Mod("current"), Notification_v2::NotificationType::received);
    notifications->QueueNotification(Mod("A"), Notification_v2::NotificationType::used);
    notifications->QueueNotification(Mod("B"), Notification_v2::NotificationType::created);
    notifications->QueueNotification(Mod("C"), Notification_v2::NotificationType::bought);
    EXPECT_EQ(notifications->NotificationQueue.size(), 3u);
    // One round for the pop-up on screen and one for each of the three waiting.
    for (int i = 0; i < 4; ++i) PlayOne();
    EXPECT_EQ(shown, (std::vector<std::string>{"current", "C", "B", "A"}));
    EXPECT_TRUE(notifications->NotificationQueue.empty());
}

TEST_F(Notification_v2Test, TwoQuickPurchasesShowOneAfterTheOther) {
    Frames(1);
    notifications->QueueNotification(Mod("first"), Notification_v2::NotificationType::bought);
    Frames(5);
    notifications->QueueNotification(Mod("second"), Notification_v2::NotificationType::bought);
    EXPECT_EQ(description->text, "first") << "the second waits";
    // One round is enough although two pop-ups are expected: it covers the rest of the first and
    // the opening of the second, and an entry is recorded on opening.
    PlayOne();
    EXPECT_EQ(shown, (std::vector<std::string>{"first", "second"}));
}

TEST_F(Notification_v2Test, RepeatsJoinThePopUpOnScreenOrTheNewestWaitingOneWithACount) {
    Frames(1);
    const auto bought = Notification_v2::NotificationType::bought;
    std::vector<std::string> titles;
    // Takes the title as it stands on opening, so a count that rises while the pop-up is on screen
    // does not appear in this list.
    view->onShown.AddListener([&] { titles.push_back(title->text); });
    notifications->QueueNotification(Mod("cotton"), bought);
    Frames(50);
    notifications->QueueNotification(Mod("cotton"), bought);
    // The escape takes exactly four hex digits, so the 2 after it is the count and not part of the
    // character.
    EXPECT_EQ(title->text, "Bought \u00d72") << "the pop-up on screen counts the repeat";
    EXPECT_TRUE(notifications->NotificationQueue.empty());
    // 50 + 40 = 90 frames is past the one second after which the view would have hidden itself, so
    // it can only be visible if the repeat prolonged its stay.
    Frames(40);
    EXPECT_TRUE(view->IsVisible()) << "and stays for it";

    notifications->QueueNotification(Mod("tank"), bought);
    notifications->QueueNotification(Mod("coil"), bought);
    notifications->QueueNotification(Mod("coil"), bought);
    // The newest waiting entry is now coil, so this tank does not join the earlier one. The queue
    // holds tank, coil with count 2, and tank.
    notifications->QueueNotification(Mod("tank"), bought);
    ASSERT_EQ(notifications->NotificationQueue.size(), 3u) << "only a repeat of the newest waiting one joins it";
    EXPECT_EQ(notifications->NotificationQueue[1].count, 2);
    for (int i = 0; i < 4; ++i) PlayOne();
    EXPECT_EQ(shown, (std::vector<std::string>{"cotton", "tank", "coil", "tank"}));
    // Cotton opened before its repeat and so is listed without a count, while coil had gathered
    // its two before it opened.
    EXPECT_EQ(titles, (std::vector<std::string>{"Bought", "Bought", "Bought \u00d72", "Bought"}));
}

TEST_F(Notification_v2Test, CollectiblesAndMissingThingsGiveTheirOwnPopUps) {
    Frames(1);
    auto feather = std::make_shared<Collectible>();
    feather->name = "Blue Feather";
    notifications->QueueNotification(feather, Notification_v2::NotificationType::received);
    EXPECT_EQ(title->text, "Received");
    EXPECT_EQ(description->text, "Blue Feather");
    PlayOne();
    // A null pointer that still has the item type, so the call is made as for a real item. The
    // title stays empty too, though this type has one.
    notifications->QueueNotification(std::shared_ptr<Item>(), Notification_v2::NotificationType::used);
    EXPECT_TRUE(notifications->animInProgress) << "an empty pop-up rather than an error";
    EXPECT_EQ(title->text, "");
    EXPECT_EQ(description->text, "");
    EXPECT_FALSE(icon->sprite.IsSet());

    struct Case {
        Notification_v2::NotificationType type;
        const char* title;
    };
    for (const Case& c : {Case{Notification_v2::NotificationType::received, "Received"}, Case{Notification_v2::NotificationType::used, "Used"},
                          Case{Notification_v2::NotificationType::created, "Created"}, Case{Notification_v2::NotificationType::bought, "Bought"},
                          Case{static_cast<Notification_v2::NotificationType>(7), ""}}) {
        EXPECT_EQ(Notification_v2::TitleOf(c.type), c.title);
    }
    // There is no expectation to check here: the test passes if the call returns.
    notifications->Display(nullptr);
}

// The workshop's pop-up shows each item for half a second, oldest first.
class NotificationTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        GameObject& canvas = pw::UIBuilder::CreateCanvas("Canvas");
        GameObject& popup = pw::UIBuilder::CreateNode(canvas.transform(), "Window_ItemNotification");
        window = &popup.AddComponent<C_UIWindow>([](C_UIWindow& w) { w.type = "ItemNotification"; });
        background = &pw::UIBuilder::CreatePanel(popup.transform(), "Background");
        title = &pw::UIBuilder::CreateLabel(popup.transform(), "Title", "");
        itemName = &pw::UIBuilder::CreateLabel(popup.transform(), "Text_ItemName", "");
        slot = &pw::UIBuilder::CreatePanel(popup.transform(), "ItemSlot");
        // Here the component shares the pop-up's own object, so that object's active flag tells
        // whether a notification is showing.
        notification = &popup.AddComponent<Notification>([&](Notification& n) {
            n.displayTime = 0.5f;
            // Only these two types get a colour; the test for a type without settings depends on
            // item_lost being absent.
            n.notificationSpecificSettings = {{"received", Notification::NotificationType::item_received, {0, 1, 0, 1}},
                                              {"used", Notification::NotificationType::item_used, {1, 1, 0, 1}}};
            n.window = pw::Ref<C_UIWindow>(window);
            n.background = pw::Ref<pw::Image>(background);
            n.Title = pw::Ref<pw::Text>(title);
            n.itemSlotScript = pw::Ref<pw::Image>(slot);
            n.Text_ItemName = pw::Ref<pw::Text>(itemName);
        });
        window->Events_open.AddListener([this] { ++windowOpens; });
        popup.SetActive(false);
    }
    // The label alone cannot tell that the pop-up is hidden, so the active flag is asked first.
    std::string Showing() const { return notification->gameObject().activeSelf() ? itemName->text : "(none)"; }

    C_UIWindow* window = nullptr;
    pw::Image* background = nullptr;
    pw::Image* slot = nullptr;
    pw::Text* title = nullptr;
    pw::Text* itemName = nullptr;
    Notification* notification = nullptr;
    int windowOpens = 0;
};

TEST_F(NotificationTest, ItemsShowOldestFirstEachForTheDisplayTime) {
    notification->QueueNotification(Mod("A"), Notification::NotificationType::item_received);
    notification->QueueNotification(Mod("B"), Notification::NotificationType::item_used);
    notification->QueueNotification(Mod("C"), Notification::NotificationType::item_received);
    EXPECT_EQ(Showing(), "A");
    EXPECT_EQ(title->text, "New Item Received");
    EXPECT_EQ(background->color, (pw::Color{0, 1, 0, 1}));
    EXPECT_EQ(slot->sprite.path, "Art/Items/A.svg");
    EXPECT_TRUE(notification->notificationPlaying);

    // Half a second is about 30 frames: A is still there after 29 and has given way to B after 31.
    // Then 30 more bring C, and another 31 end the last one.
    Frames(29);
    EXPECT_EQ(Showing(), "A");
    Frames(2);
    EXPECT_EQ(Showing(), "B");
    EXPECT_EQ(title->text, "Item Used");
    EXPECT_EQ(background->color, (pw::Color{1, 1, 0, 1}));
    Frames(30);
    EXPECT_EQ(Showing(), "C");
    Frames(31);
    EXPECT_EQ(Showing(), "(none)");
    EXPECT_FALSE(notification->notificationPlaying);
    EXPECT_EQ(windowOpens, 3) << "the window opens for each item";
}

TEST_F(NotificationTest, ATypeWithoutSettingsKeepsTheBackgroundAndSaysSo) {
    // A grey that neither setting uses, so finding it again shows that no colour was written.
    background->color = {0.5f, 0.5f, 0.5f, 1};
    pw::LogCapture capture;
    notification->QueueNotification(Mod("A"), Notification::NotificationType::item_lost);
    EXPECT_EQ(title->text, "Item Lost");
    EXPECT_EQ(background->color, (pw::Color{0.5f, 0.5f, 0.5f, 1}));
    // The message gives the type as a number, which is 3 for item_lost.
    EXPECT_TRUE(capture.Contains("no settings for type 3"));
    EXPECT_EQ(Notification::TitleOf(Notification::NotificationType::item_sold), "Item Sold");
}
