/*
 * Checks that a warning window copies a data object's texts and button flags onto the screen, and
 * that its confirm and cancel actions run callbacks only for the delete type. The fixture builds
 * the view from plain nodes and labels and logs both callbacks in one list. DisplayWarning takes
 * the data and remembers it, A_Confirm and A_Cancel then act on that remembered warning, and
 * DisplayWarning_Selected shows it again. The last test reads a real warning from the game's
 * resources.
 */
#include <memory>
#include <string>
#include <vector>

#include "guidance/Data_WarningWindow.h"
#include "guidance/UIView_Warning.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "support/RuntimeTest.h"

using pw::GameObject;
using WarningType = UIView_Warning::WarningType;

class UIView_WarningTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        GameObject& canvas = pw::UIBuilder::CreateCanvas("Window_Warning");
        confirm = &pw::UIBuilder::CreateNode(canvas.transform(), "Button_Confirm");
        cancel = &pw::UIBuilder::CreateNode(canvas.transform(), "Button_Cancel");
        // The labels start with "-", so a text that DisplayWarning failed to write would show up
        // in the checks.
        title = &pw::UIBuilder::CreateLabel(canvas.transform(), "Text_Title", "-");
        warning = &pw::UIBuilder::CreateLabel(canvas.transform(), "Text_Warning", "-");
        confirmText = &pw::UIBuilder::CreateLabel(canvas.transform(), "Text_ConfirmButton", "-");
        // No label for the cancel text is assigned, although every warning built below carries
        // one. The view has to cope with that gap.
        view = &canvas.AddComponent<UIView_Warning>([&](UIView_Warning& w) {
            w.Button_Confirm = pw::Ref<GameObject>(confirm);
            w.Button_Cancel = pw::Ref<GameObject>(cancel);
            w.Text_Title = pw::Ref<pw::Text>(title);
            w.Text_Warning = pw::Ref<pw::Text>(warning);
            w.Text_ConfirmButton = pw::Ref<pw::Text>(confirmText);
        });
        view->events_confirm_DeleteItem.AddListener([this] { calls.push_back("confirm"); });
        view->event_cancel_DeleteItem.AddListener([this] { calls.push_back("cancel"); });
    }
    // Builds a fresh warning on each call, so a test can change its copy without touching
    // another's. The two flags say which buttons should be visible.
    static std::shared_ptr<Data_WarningWindow> Warning(WarningType type, bool confirmButton, bool cancelButton) {
        auto data = std::make_shared<Data_WarningWindow>();
        data->warningType = type;
        data->text_title = "Title";
        data->text_warning = "Sure?";
        data->text_cancel = "No";
        data->text_confirm = "Yes";
        data->enable_confirmButton = confirmButton;
        data->enable_cancelButton = cancelButton;
        return data;
    }

    GameObject* confirm = nullptr;
    GameObject* cancel = nullptr;
    pw::Text* title = nullptr;
    pw::Text* warning = nullptr;
    pw::Text* confirmText = nullptr;
    UIView_Warning* view = nullptr;
    std::vector<std::string> calls;
};

TEST_F(UIView_WarningTest, TheWarningsTextsAndButtonsAreShownAndItsCallbacksRun) {
    view->DisplayWarning(Warning(WarningType::DeleteItem, true, false));
    EXPECT_EQ(title->text, "Title");
    EXPECT_EQ(warning->text, "Sure?");
    EXPECT_EQ(confirmText->text, "Yes") << "a label the view lacks (cancel) is skipped";
    EXPECT_TRUE(confirm->activeSelf());
    EXPECT_FALSE(cancel->activeSelf());
    view->A_Confirm();
    // The cancel button is hidden here, yet its callback still runs: what counts is the warning's
    // type, not the button flags.
    view->A_Cancel();
    EXPECT_EQ(calls, (std::vector<std::string>{"confirm", "cancel"}));
}

TEST_F(UIView_WarningTest, OtherWarningTypesShowTheirTextsButRunNoCallbacks) {
    // Same texts and fixture as before, but another type. The flags are swapped too, so each
    // button is seen both shown and hidden across the two tests.
    auto liquid = Warning(WarningType::PickAnotherLiquid, false, true);
    liquid->text_title = "Pick another liquid";
    view->DisplayWarning(liquid);
    EXPECT_EQ(title->text, "Pick another liquid");
    EXPECT_FALSE(confirm->activeSelf());
    EXPECT_TRUE(cancel->activeSelf());
    view->A_Confirm();
    view->A_Cancel();
    // Both actions were called and both listeners are attached, so an empty list means that the
    // type alone held them back.
    EXPECT_TRUE(calls.empty());
}

TEST_F(UIView_WarningTest, NoDataChangesNothingAndTheSelectedWarningCanBeShownAgain) {
    auto data = Warning(WarningType::DeleteItem, true, true);
    view->DisplayWarning(data);
    view->DisplayWarning(nullptr);
    // Compares pointers: after the null call the view must still hold the very same data object.
    EXPECT_EQ(view->selected_warningData, data);
    // Spoils the label on purpose. Without this, the next check would pass even if showing the
    // selected warning again did nothing.
    title->text = "changed";
    view->DisplayWarning_Selected();
    EXPECT_EQ(title->text, "Title");
}

TEST_F(UIView_WarningTest, TheResetWarningIsContent) {
    auto reset = pw::Resources::Load<Data_WarningWindow>("Guidance/Warning_ResetPreferences");
    EXPECT_EQ(reset->warningType, WarningType::DeleteItem) << "its confirm must run the view's callbacks";
    EXPECT_TRUE(reset->enable_confirmButton);
    EXPECT_TRUE(reset->enable_cancelButton);
    // An empty title or confirm text would leave a blank heading or button, which no other test
    // would notice.
    EXPECT_FALSE(reset->text_title.empty());
    EXPECT_FALSE(reset->text_confirm.empty());
}
