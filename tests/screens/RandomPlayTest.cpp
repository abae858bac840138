// Seeded random play of the whole game: a player taps whatever the screens offer (shop, garage, parts
// lists, vape inventory, duels), presses the back key, leaves and returns to the app and restarts it
// at random moments. After every action the game must still account for everything: each owned item
// in exactly one place, coins and XP moved only by a purchase at its shown price or by a reward's
// bundle, and after every return or restart the state saved when the app last lost focus.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/Data_InventoryManager.h"
#include "core/Data_PlayerInfo.h"
#include "core/Data_Time.h"
#include "core/Data_Vape.h"
#include "core/Item_Battery.h"
#include "core/Item_Coil.h"
#include "core/Item_Cotton.h"
#include "core/Item_Liquid.h"
#include "core/Item_Tank.h"
#include "core/XPBoost.h"
#include "economy/Slot_ShopItem.h"
#include "economy/SpinManager.h"
#include "economy/UIView_BuyConfirmation.h"
#include "home/EventSystem_2.h"
#include "modes/BotManager_Duel.h"
#include "modes/Data_ContestantSimplified.h"
#include "modes/Data_Map.h"
#include "modes/Data_MapDataManager.h"
#include "modes/UI_RewardWindow_Base.h"
#include "modes/UI_View_Verdict.h"
#include "rewards/RewardContainer_Coin.h"
#include "rewards/RewardContainer_Item.h"
#include "rewards/RewardContainer_PremiumCoins.h"
#include "rewards/RewardContainer_XP.h"
#include "platform/input/Input.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/script/SceneQuery.h"
#include "platform/sdl/FrameLoop.h"
#include "platform/services/CloudSaves.h"
#include "platform/services/GameServices.h"
#include "platform/services/InAppStore.h"
#include "platform/services/MobileServices.h"
#include "platform/services/NativeDialogs.h"
#include "platform/services/RewardedAds.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITree.h"
#include "progression/Data_Skill.h"
#include "progression/Data_SkillManager.h"
#include "rewards/RewardBundle.h"
#include "rewards/RewardWindowSettings.h"
#include "screens/Game.h"
#include "screens/ShopPageSettings.h"
#include "services/Data_CoinPacks.h"
#include "services/IAPManager.h"
#include "support/TempDir.h"
#include "time/TimeManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kActions = 300;
constexpr int kSeedsPerGroup = 4;
constexpr int kGroups = 5;
// Frames after a tap's release, for windows to open and lists to refill.
constexpr int kSettleFrames = 2;
// Frames after a hold's release, for the vaping stage to finish.
constexpr int kStageEndFrames = 45;
// The longest a duel's clouds or verdict are waited for in one action.
constexpr int kLongWaitFrames = 25 * 60;

std::string Exact(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

// An owned item as the player knows it: which catalogue item, and the state play changes.
std::string Describe(const Item& item) {
    std::string text = ToString(item.type) + "#" + std::to_string(item.index);
    if (const auto* liquid = dynamic_cast<const Item_Liquid*>(&item)) text += " amount " + Exact(liquid->amount);
    if (const auto* battery = dynamic_cast<const Item_Battery*>(&item)) text += " charge " + std::to_string(battery->charge);
    if (const auto* tank = dynamic_cast<const Item_Tank*>(&item)) {
        text += " liquid " + Exact(tank->liquidAmount) + " perf " + Exact(tank->liquidPerf_speed) + "/" +
                Exact(tank->liquidPerf_amount) + "/" + Exact(tank->liquidPerf_disp);
    }
    if (const auto* cotton = dynamic_cast<const Item_Cotton*>(&item)) text += " cotton " + std::to_string(cotton->ammount);
    if (const auto* coil = dynamic_cast<const Item_Coil*>(&item)) text += coil->hasCotton ? " wicked" : " dry";
    return text;
}

std::string Key(const Item& item) { return ToString(item.type) + "#" + std::to_string(item.index); }

// Everything a save carries that play changes, one fact a line.
std::vector<std::string> SavedState(const GameData& data) {
    std::vector<std::string> lines;
    lines.push_back("coins " + std::to_string(data.player->Money()));
    lines.push_back("premium coins " + std::to_string(data.player->PremiumCoins()));
    const Data_SkillManager& skills = *data.skills;
    lines.push_back("level " + std::to_string(skills.player_Level) + " xp " + std::to_string(skills.player_XP) +
                    " skill points " + std::to_string(skills.player_SkillPoints));
    for (const auto& [key, skill] : skills.allSkills) lines.push_back("skill " + std::string(key) + " " + std::to_string(skill->level));
    for (const auto& map : data.maps->allMaps) {
        if (map) lines.push_back("map " + map->key + (map->unlocked ? " unlocked" : " locked"));
    }
    lines.push_back("dates " + Exact(data.time->nextSpinDate) + " " + Exact(data.time->xpBoostEndDate) + " " +
                    Exact(data.time->chargeDate));
    for (const auto& bonus : data.inventory->allItems_BonusInfo) {
        lines.push_back("discount " + bonus.type + " " + std::to_string(bonus.index) + " " + std::to_string(bonus.discount));
    }
    for (const auto& [kind, items] : data.inventory->inventoryItems) {
        std::string line = "inventory " + kind + ":";
        for (const auto& item : items) line += " [" + (item ? Describe(*item) : std::string("null")) + "]";
        lines.push_back(line);
    }
    for (std::size_t v = 0; v < data.inventory->player_vapes.size(); ++v) {
        for (const auto& [key, slot] : data.inventory->player_vapes[v]->ItemSlots) {
            if (slot.item) lines.push_back("vape " + std::to_string(v) + " " + key + ": " + Describe(*slot.item));
        }
    }
    return lines;
}

std::string Difference(const std::vector<std::string>& saved, const std::vector<std::string>& loaded) {
    std::ostringstream out;
    for (const auto& line : saved) {
        if (std::find(loaded.begin(), loaded.end(), line) == loaded.end()) out << "\n  saved only:  " << line;
    }
    for (const auto& line : loaded) {
        if (std::find(saved.begin(), saved.end(), line) == saved.end()) out << "\n  loaded only: " << line;
    }
    return out.str();
}

struct Wallet {
    int coins = 0;
    int premiumCoins = 0;
    int xp = 0;
};

// A control the player can tap or hold now: shown, interactable and the topmost thing at its centre.
struct Control {
    pw::GameObject* object = nullptr;
    pw::Vector2 centre;
    bool hold = false;
};

bool Reaches(const pw::UINode* hit, const pw::GameObject& target) {
    for (pw::GameObject* o = hit ? hit->object : nullptr; o;
         o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
        if (o == &target) return true;
        if (o->GetComponent<pw::Button>()) return false;
    }
    return false;
}

std::vector<Control> Controls() {
    std::vector<Control> out;
    const std::vector<pw::UINode> nodes = pw::UITree::Nodes();
    for (const pw::UINode& node : nodes) {
        pw::GameObject& object = *node.object;
        const pw::Button* button = object.GetComponent<pw::Button>();
        const bool hold = object.GetComponent<EventSystem_2>() != nullptr;
        if (!hold && !(button && button->enabled() && button->interactable)) continue;
        if (!node.interactable || node.alpha <= 0.0f) continue;
        const pw::Rect shown = pw::IntersectRects(node.rect, node.clip);
        if (shown.w <= 0.0f || shown.h <= 0.0f) continue;
        const pw::Vector2 centre{shown.x + shown.w * 0.5f, shown.y + shown.h * 0.5f};
        if (!Reaches(pw::UITree::Hit(nodes, centre), object)) continue;
        out.push_back({&object, centre, hold});
    }
    return out;
}

// How much a player is drawn to a kind of control: its name, or the prefix a family of controls
// shares (the tabs, the garage's slot tiles), with the appeal shared by all controls of the kind.
// Controls that lead out of the game's own economy (advertisements) are left alone: their bonus is
// not modelled here.
struct Appeal {
    std::string kind;
    double weight;
};

Appeal AppealOf(const std::string& name) {
    static const std::map<std::string, double> exact = {
        {"Button_Buy", 10},          {"ShopItem", 8},         {"ItemSlot", 8},           {"Button_Insert", 8},
        {"Button_Remove", 2},        {"Button_Equip", 6},     {"Button_Unequip", 2},     {"Button_BackToGarage", 3},
        {"Button_OpenInventory", 2}, {"Button_Start", 6},     {"Button_CloseReward", 8}, {"Button_BackHome", 6},
        {"SkipButton", 3},           {"StopArrowButton", 8},  {"SpeedUpButton", 4},      {"Button_CloseGameOver", 6},
        {"Button_Close", 2},         {"Button_Back", 0.5},    {"Bottle", 8},              {"InhaleButton", 8},
        {"ExhaleButton", 8},         {"Button_Bonus", 0},     {"Button_ResetPreferences", 0.2},
        // A load from the cloud brings back an earlier game on purpose, which this ledger of
        // purchases and rewards cannot follow; the cloud saves' own scripts play it.
        {"Button_LoadFromCloud", 0},
    };
    if (const auto it = exact.find(name); it != exact.end()) return {name, it->second};
    static const std::vector<std::pair<std::string, double>> prefixes = {
        {"AlertButton", 6}, {"Tab_", 5}, {"Button_Nav_", 3}, {"Slot_Map_", 5}, {"VapeSlot_", 5}, {"Slot_", 7},
        {"Button_Pack_", 1.5}, {"Button_Boost_", 1},
    };
    for (const auto& [prefix, weight] : prefixes) {
        if (name.rfind(prefix, 0) == 0) return {prefix, weight};
    }
    return {name, 0.5};
}

// A new process: no platform state survives but what the data folder holds.
void FreshProcess() {
    pw::Engine::Instance().Reset();
    pw::Application::Reset();
    pw::Resources::UnloadAll();
    pw::MobileServices::Reset();
    pw::GameServices::Reset();
    pw::CloudSaves::Reset();
    pw::RewardedAds::Reset();
    pw::InAppStore::Reset();
    IAPManager::m_StoreController.reset();
    IAPManager::m_StoreExtensionProvider.reset();
    pw::NativeDialogs::Reset();
    pw::Input::Reset();
    pw::Settings::Reset();
}

class RandomPlayer final {
public:
    RandomPlayer(const std::string& dataDir, std::uint32_t seed) : dataDir_(dataDir), seed_(seed), rng_(seed * 2654435761u + 1u) {}
    ~RandomPlayer() { Stop(); }

    // Plays until the actions are done or the first fault; returns the fault with the seed and the
    // actions that led to it, or an empty string.
    std::string Play(int actions) {
        if (!Start()) return Report("the game did not boot: " + bootError_);
        Baseline();
        for (action_ = 1; action_ <= actions; ++action_) {
            Act();
            if (fault_.empty()) Check();
            if (!fault_.empty()) break;
        }
        return fault_.empty() ? std::string() : Report(fault_);
    }

    // Game time played so far, restarts included.
    double ClockSeconds() const { return clockSeconds_; }

private:
    bool Start() {
        FreshProcess();
        game_ = std::make_unique<Game>(GameOptions{dataDir_, "", seed_, /*consentGiven=*/true});
        if (!game_->Boot(&bootError_)) return false;
        loop_ = std::make_unique<pw::FrameLoop>([this](float dt) { game_->Step(dt); }, nullptr);
        rewardSettings_ = pw::Resources::Load<RewardWindowSettings>("Data/RewardWindow");
        shopSettings_ = pw::Resources::Load<ShopPageSettings>("Shop/ShopPage");
        coinPacks_ = pw::Resources::Load<Data_CoinPacks>("Shop/CoinPacks");
        pw::UIEventBus::AddListener("BackToStart", [this](const std::string&) { VerdictGiven(); });
        purchasesSeen_ = 0;
        return true;
    }

    void Stop() {
        loop_.reset();
        if (game_) game_->Shutdown();
        game_.reset();
    }

    const GameData& Data() const { return game_->Data(); }

    void Frame() {
        loop_->RunFrame(kFrame);
        clockSeconds_ += kFrame;
    }
    void Frames(int n) {
        for (int i = 0; i < n && fault_.empty(); ++i) Frame();
    }

    // --- Actions -------------------------------------------------------------------------------

    struct Option {
        double weight;
        std::function<void()> run;
    };

    void Act() {
        std::vector<Option> options;
        std::map<std::string, int> sameKind;
        std::map<std::string, int> sameName;
        const std::vector<Control> controls = Controls();
        for (const Control& c : controls) {
            ++sameKind[AppealOf(c.object->name).kind];
            ++sameName[c.object->name];
        }
        const std::map<std::string, double> wishes = Wishes();
        std::map<std::string, int> seen;
        for (const Control& c : controls) {
            const std::string& name = c.object->name;
            const Appeal appeal = AppealOf(name);
            const double weight = appeal.weight / sameKind[appeal.kind] * Wish(wishes, c);
            if (weight <= 0.0) continue;
            const std::string label = name + (sameName[name] > 1 ? "#" + std::to_string(seen[name]++) : "");
            if (c.hold) options.push_back({weight, [this, c, label] { Hold(c, label); }});
            else options.push_back({weight, [this, c, label] { Tap(c, label); }});
        }
        options.push_back({1.0, [this] {
                               Log("back key");
                               pw::Input::PushKey(pw::Key::Back);
                               Frames(1 + kSettleFrames);
                           }});
        options.push_back({1.0, [this] {
                               const int frames = Between(20, 120);
                               Log("wait " + std::to_string(frames) + " frames");
                               Frames(frames);
                           }});
        if (Shown("CloudAmountSlider")) options.push_back({10.0, [this] { WaitFor("GoToVerdict"); }});
        if (Shown("Window_Verdict")) options.push_back({4.0, [this] { WaitFor("BackToStart"); }});
        options.push_back({0.5, [this] { FocusCycle(false); }});
        options.push_back({0.3, [this] { FocusCycle(true); }});

        double total = 0;
        for (const Option& o : options) total += o.weight;
        double pick = std::uniform_real_distribution<double>(0.0, total)(rng_);
        for (const Option& o : options) {
            pick -= o.weight;
            if (pick <= 0.0) {
                o.run();
                return;
            }
        }
        options.back().run();
    }

    // A player who means to duel: drawn to the shop tabs of the parts the selected vape still lacks,
    // to the garage slots whose part is owned but not yet in, and to the start once the vape works.
    std::map<std::string, double> Wishes() const {
        static const std::vector<std::pair<ItemType, std::string>> parts = {
            {ItemType::mod, "mod_1"}, {ItemType::tank, "tank_1"}, {ItemType::battery, "battery_1"},
            {ItemType::coilhead, "coilhead_1"}, {ItemType::liquid, ""}};
        std::map<std::string, double> wishes;
        const Data_InventoryManager& inventory = *Data().inventory;
        const int selected = inventory.selected_VapeIndex;
        if (selected < 0 || selected >= static_cast<int>(inventory.player_vapes.size())) return wishes;
        const Data_Vape& vape = *inventory.player_vapes[static_cast<std::size_t>(selected)];
        bool shopping = false;
        bool building = false;
        for (const auto& [kind, slotKey] : parts) {
            const auto* slot = slotKey.empty() ? nullptr : vape.ItemSlots.Find(slotKey);
            const auto* owned = inventory.inventoryItems.Find(ToString(kind));
            const bool inVape = slot && slot->item;
            const bool inList = owned && !owned->empty();
            if (!inVape && !inList) {
                wishes["Tab_" + ToString(kind)] = 5;
                shopping = true;
            } else if (!inVape && slot) {
                wishes["Slot_" + slotKey] = 5;
                wishes["VapeSlot_" + slotKey] = 5;
                building = true;
            }
        }
        for (const char* unwanted : {"Tab_wire", "Tab_cotton", "Tab_Boosts"}) wishes.emplace(unwanted, 0.3);
        if (shopping) wishes["Button_Nav_Shop"] = 4;
        if (building) {
            wishes["Button_Nav_Home"] = 4;
            wishes["Button_NextVape"] = wishes["Button_PreviousVape"] = 0.3;
        }
        if (!shopping && !building) wishes["Button_Start"] = 3;
        return wishes;
    }

    // How much more (or less) the player wants this control than its kind alone says: by its name, or
    // for a shop entry and the purchase dialog by whether the item's kind is still wanted.
    static double Wish(const std::map<std::string, double>& wishes, const Control& c) {
        const Item* item = nullptr;
        if (const auto* entry = c.object->GetComponent<Slot_ShopItem>()) item = entry->GetItem().get();
        if (c.object->name == "Button_Buy") {
            const pw::GameObject* window = pw::SceneQuery::Find("Window_BuyConfirmation");
            const UIView_BuyConfirmation* dialog = window ? window->GetComponent<UIView_BuyConfirmation>() : nullptr;
            if (dialog && dialog->itemSlot) item = dialog->itemSlot->GetItem().get();
        }
        const std::string name = item ? "Tab_" + ToString(item->type) : c.object->name;
        const auto wish = wishes.find(name);
        if (wish != wishes.end()) return wish->second;
        return item ? 0.2 : 1.0;
    }

    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

    static bool Shown(const std::string& name) {
        const pw::GameObject* object = pw::SceneQuery::Find(name);
        return object && object->activeInHierarchy();
    }

    void Tap(const Control& c, const std::string& label) {
        Log("tap " + label);
        Expect(c.object->name);
        pw::Input::Push(pw::PointerEvent{0, pw::PointerPhase::Down, c.centre});
        Frame();
        pw::Input::Push(pw::PointerEvent{0, pw::PointerPhase::Up, c.centre});
        Frames(1 + kSettleFrames);
    }

    // Holds for a while; now and then the app loses focus (or is restarted) while the finger is down.
    void Hold(const Control& c, const std::string& label) {
        // A player who means to win pours long and fills the lungs to about two seconds, their
        // capacity; now and then one holds on too long and coughs.
        const std::string& name = c.object->name;
        const int frames = name == "InhaleButton" ? (Between(0, 5) == 0 ? Between(20, 135) : Between(95, 120))
                           : name == "Bottle"     ? Between(60, 170)
                                                  : Between(15, 90);
        const int interruptAt = Between(0, 9) == 0 ? Between(1, frames) : -1;
        const bool restart = interruptAt >= 0 && Between(0, 2) == 0;
        Log("hold " + label + " " + std::to_string(frames) + " frames" +
            (interruptAt >= 0 ? std::string(restart ? ", restart" : ", focus lost") + " at frame " + std::to_string(interruptAt) : ""));
        pw::Input::Push(pw::PointerEvent{0, pw::PointerPhase::Down, c.centre});
        Frame();
        for (int i = 1; i < frames && fault_.empty(); ++i) {
            if (i == interruptAt) {
                Check();
                if (!fault_.empty()) return;
                Interrupt(restart);
                if (!fault_.empty()) return;
            }
            Frame();
        }
        pw::Input::Push(pw::PointerEvent{0, pw::PointerPhase::Up, c.centre});
        // A stage ends a moment after its control is let go.
        Frames(1 + kStageEndFrames);
    }

    void WaitFor(const std::string& event) {
        Log("wait for " + event);
        const std::size_t from = pw::UIEventBus::Sent().size();
        for (int i = 0; i < kLongWaitFrames && fault_.empty(); ++i) {
            Frame();
            const auto& sent = pw::UIEventBus::Sent();
            if (std::find(sent.begin() + static_cast<std::ptrdiff_t>(std::min(from, sent.size())), sent.end(), event) != sent.end()) break;
        }
        Frames(kSettleFrames);
    }

    void FocusCycle(bool restart) {
        Log(restart ? "restart" : "focus lost and regained");
        Interrupt(restart);
        Frames(kSettleFrames);
    }

    // The app loses focus, which saves; then it comes back, or the process ends and a new one starts
    // on the same data folder. Either way the game must read back exactly what it saved.
    void Interrupt(bool restart) {
        game_->SetFocus(false);
        const std::vector<std::string> saved = SavedState(Data());
        if (restart) {
            Stop();
            if (!Start()) {
                fault_ = "the game did not boot again: " + bootError_;
                return;
            }
        } else {
            game_->SetFocus(true);
        }
        const std::vector<std::string> loaded = SavedState(Data());
        if (saved != loaded) {
            fault_ = std::string(restart ? "after a restart" : "after regaining focus") +
                     " the game differs from what it saved when it lost focus:" + Difference(saved, loaded);
            return;
        }
        Baseline();
    }

    // --- Expectations -----------------------------------------------------------------------------

    // Before a control acts, what it may charge: the purchase dialog's item at its shown price, or
    // an XP boost at its label's price.
    void Expect(const std::string& name) {
        if (name == "Button_Buy") {
            const pw::GameObject* window = pw::SceneQuery::Find("Window_BuyConfirmation");
            const UIView_BuyConfirmation* dialog = window ? window->GetComponent<UIView_BuyConfirmation>() : nullptr;
            const Slot_ShopItem* entry = dialog ? dialog->itemSlot.Get() : nullptr;
            if (!entry || !entry->GetItem() || !dialog->Text_cost) return;
            purchase_ = Priced{Key(*entry->GetItem()), std::atoi(dialog->Text_cost->text.c_str()), entry->GetItem()->price_premium > 0};
        } else if (name.rfind("Button_Boost_", 0) == 0) {
            const std::size_t number = static_cast<std::size_t>(std::atoi(name.c_str() + 13));
            if (number < 1 || number > shopSettings_->boostOffers.size()) return;
            const XPBoost& offer = *shopSettings_->boostOffers[number - 1];
            const pw::GameObject* label = pw::SceneQuery::Find(name + "/Text");
            const pw::Text* text = label ? label->GetComponent<pw::Text>() : nullptr;
            boost_ = Priced{offer.name, text ? std::atoi(text->text.c_str()) : -1, offer.price_premium > 0};
        } else if (name == "Button_StartSpin" || name == "Button_SpinForVcoins" || name == "AdCloseButton") {
            const pw::GameObject* page = pw::SceneQuery::Find("Panel_Spin");
            SpinManager* manager = page ? page->GetComponent<SpinManager>() : nullptr;
            if (manager && !manager->IsSpinning()) spin_ = SpinWatch{pw::Ref<SpinManager>(manager), name == "Button_SpinForVcoins"};
        }
    }

    // A spin that started in the last action has paid its reward at once (and the premium one its price).
    void AccountForSpin(Wallet& expected, std::multiset<std::string>& granted) const {
        const SpinManager* manager = spin_ ? spin_->manager.Get() : nullptr;
        if (!manager || !manager->IsSpinning() || !manager->WonReward()) return;
        if (spin_->premium) expected.premiumCoins -= manager->vcoinCostForSpin;
        const RewardContainer_Base* won = manager->WonReward().get();
        if (const auto* coin = dynamic_cast<const RewardContainer_Coin*>(won)) expected.coins += coin->coins;
        if (const auto* pcoin = dynamic_cast<const RewardContainer_PremiumCoins*>(won)) expected.premiumCoins += pcoin->premiumCoins;
        if (const auto* xp = dynamic_cast<const RewardContainer_XP*>(won)) {
            expected.xp += xp->xp + xp->xp * (Data().skills->active_xpBoost / 100);
        }
        if (const auto* item = dynamic_cast<const RewardContainer_Item*>(won); item && item->item) granted.insert(Key(*item->item));
    }

    // The verdict has just been given: a player ahead on votes has won the contestant's bundle, once
    // per duel however often the verdict is given again.
    void VerdictGiven() {
        const pw::GameObject* window = pw::SceneQuery::Find("Window_Verdict");
        UI_View_Verdict* verdict = window ? window->GetComponent<UI_View_Verdict>() : nullptr;
        if (!verdict || verdict->finalScore_player <= verdict->finalScore_Bot || paidVerdict_.Get() == verdict) return;
        paidVerdict_ = pw::Ref<UI_View_Verdict>(verdict);
        const BotManager_Duel* bot = verdict->bot.Get();
        if (bot && bot->contestant && bot->contestant->reward) {
            rewards_.push_back(bot->contestant->reward.get());
            Log("  (the duel is won: " + bot->contestant->reward->title + ")");
        }
    }

    // A race's or a flight's result card pays the run once, what its labels show, and the ad bonus
    // once more when the ad was watched.
    void AccountForRun(Wallet& expected) {
        const pw::GameObject* card = pw::SceneQuery::Find("Window_RunResult");
        UI_RewardWindow_Base* window = card ? card->GetComponent<UI_RewardWindow_Base>() : nullptr;
        if (window && window->Displayed() && paidRun_.Get() != window) {
            paidRun_ = pw::Ref<UI_RewardWindow_Base>(window);
            const int xp = window->Text_XP ? std::atoi(window->Text_XP->text.c_str()) : 0;
            expected.coins += window->Text_Cash ? std::atoi(window->Text_Cash->text.c_str()) : 0;
            expected.xp += xp + xp * (Data().skills->active_xpBoost / 100);
            window->onBonusPaid.AddListener([this, run = paidRun_] {
                if (const UI_RewardWindow_Base* w = run.Get()) runBonus_ += w->bonusReward;
            });
            Log("  (the run is paid)");
        }
        expected.coins += runBonus_;
    }

    const RewardBundle* LevelReward(int level) const {
        const auto& bundles = rewardSettings_->rewards_levelUp;
        if (level >= 0 && level < static_cast<int>(bundles.size()) && bundles[static_cast<std::size_t>(level)]) {
            return bundles[static_cast<std::size_t>(level)].get();
        }
        return bundles.empty() ? nullptr : bundles.back().get();
    }

    // --- Checks ---------------------------------------------------------------------------------

    struct Placed {
        std::shared_ptr<Item> item;
        std::string place;
    };

    std::vector<Placed> Owned() {
        std::vector<Placed> owned;
        for (const auto& [kind, items] : Data().inventory->inventoryItems) {
            for (std::size_t i = 0; i < items.size(); ++i) owned.push_back({items[i], "inventory " + kind + " #" + std::to_string(i)});
        }
        for (std::size_t v = 0; v < Data().inventory->player_vapes.size(); ++v) {
            for (const auto& [key, slot] : Data().inventory->player_vapes[v]->ItemSlots) {
                if (slot.item) owned.push_back({slot.item, "vape " + std::to_string(v) + " slot " + key});
            }
        }
        return owned;
    }

    Wallet CurrentWallet() const { return {Data().player->Money(), Data().player->PremiumCoins(), Data().skills->player_XP}; }

    void Baseline() {
        owned_.clear();
        for (const Placed& p : Owned()) owned_.push_back(p.item);
        wallet_ = CurrentWallet();
        level_ = Data().skills->player_Level;
        boosted_ = Data().skills->xpBoost != 0;
        purchasesSeen_ = pw::InAppStore::CompletedPurchases().size();
        rewards_.clear();
        purchase_.reset();
        boost_.reset();
        spin_.reset();
        runBonus_ = 0;
    }

    // Every owned item sits in one place, matching it; the items, coins and XP that came and went
    // since the last check are those the actions and rewards account for.
    void Check() {
        const std::vector<Placed> owned = Owned();
        std::set<const Item*> catalogue;
        for (const auto& [kind, items] : Data().inventory->allItems) {
            for (const auto& item : items) catalogue.insert(item.get());
        }
        std::map<const Item*, std::string> where;
        for (const Placed& p : owned) {
            if (!p.item) return Fault("an empty entry sits in " + p.place);
            const std::string kind = ToString(p.item->type);
            const bool inVape = p.place.rfind("vape", 0) == 0;
            if (const auto [it, added] = where.emplace(p.item.get(), p.place); !added) {
                return Fault(Describe(*p.item) + " is in two places at once: " + it->second + " and " + p.place);
            }
            if (catalogue.count(p.item.get())) return Fault("the catalogue's own " + Key(*p.item) + " is owned, in " + p.place);
            if (!inVape && p.place.rfind("inventory " + kind + " ", 0) != 0) return Fault(Describe(*p.item) + " is in the wrong list: " + p.place);
            if (p.item->inserted != inVape) {
                return Fault(Describe(*p.item) + " in " + p.place + " says it is " + (p.item->inserted ? "" : "not ") + "inserted in a vape");
            }
        }

        // Level-ups pay their bundles; a level is never lost.
        const int level = Data().skills->player_Level;
        if (level < level_) return Fault("the level fell from " + std::to_string(level_) + " to " + std::to_string(level));
        for (int l = level_ + 1; l <= level; ++l) {
            if (const RewardBundle* bundle = LevelReward(l)) rewards_.push_back(bundle);
        }

        Wallet expected = wallet_;
        std::multiset<std::string> granted;
        for (const RewardBundle* bundle : rewards_) {
            expected.coins += bundle->cash;
            expected.xp += bundle->xp;
            for (const auto& item : bundle->items) {
                if (item) granted.insert(Key(*item));
            }
        }
        AccountForSpin(expected, granted);
        AccountForRun(expected);
        const auto& completed = pw::InAppStore::CompletedPurchases();
        for (std::size_t i = purchasesSeen_; i < completed.size(); ++i) {
            const Data_CoinPacks::Pack* pack = coinPacks_->Find(completed[i]);
            if (!pack) return Fault("the store completed a purchase of '" + completed[i] + "', which no coin pack sells");
            (pack->currency == Data_CoinPacks::Currency::PremiumCoins ? expected.premiumCoins : expected.coins) += pack->amount;
        }
        const bool boosted = Data().skills->xpBoost != 0;
        if (boosted && !boosted_) {
            if (!boost_) return Fault("an XP boost started without a boost being bought");
            (boost_->premium ? expected.premiumCoins : expected.coins) -= boost_->price;
        }

        const std::set<const Item*> before = [&] {
            std::set<const Item*> s;
            for (const auto& item : owned_) s.insert(item.get());
            return s;
        }();
        std::multiset<std::string> appeared;
        for (const Placed& p : owned) {
            if (!before.count(p.item.get())) appeared.insert(Key(*p.item));
        }
        for (const auto& item : owned_) {
            if (where.count(item.get())) continue;
            const auto* liquid = dynamic_cast<const Item_Liquid*>(item.get());
            // A bottle poured empty is thrown away; nothing else leaves the player.
            if (!liquid || liquid->amount > 0.0f) return Fault(Describe(*item) + " has vanished");
        }
        std::multiset<std::string> withPurchase = granted;
        if (purchase_) withPurchase.insert(purchase_->what);
        if (appeared == withPurchase && purchase_) {
            (purchase_->premium ? expected.premiumCoins : expected.coins) -= purchase_->price;
        } else if (appeared != granted) {
            return Fault("the owned items changed by " + Listed(appeared) + " where only " + Listed(granted) +
                         (purchase_ ? " or those and one " + purchase_->what + " bought" : std::string()) + " could come");
        }

        const Wallet now = CurrentWallet();
        if (now.coins != expected.coins || now.premiumCoins != expected.premiumCoins || now.xp != expected.xp) {
            return Fault("coins, premium coins and XP are " + Triple(now) + " where " + Triple(expected) + " was due (from " +
                         Triple(wallet_) + ")");
        }
        Baseline();
    }

    static std::string Listed(const std::multiset<std::string>& keys) {
        if (keys.empty()) return "nothing";
        std::string out;
        for (const auto& k : keys) out += (out.empty() ? "" : ", ") + k;
        return out;
    }
    static std::string Triple(const Wallet& w) {
        return std::to_string(w.coins) + "/" + std::to_string(w.premiumCoins) + "/" + std::to_string(w.xp);
    }

    void Fault(const std::string& what) {
        if (fault_.empty()) fault_ = what;
    }

    void Log(const std::string& line) { log_ += "  " + std::to_string(action_) + ": " + line + "\n"; }

    std::string Report(const std::string& what) const {
        return "seed " + std::to_string(seed_) + ", action " + std::to_string(action_) + ": " + what + "\nactions:\n" + log_;
    }

    struct Priced {
        std::string what;
        int price = 0;
        bool premium = false;
    };

    std::string dataDir_;
    std::uint32_t seed_;
    std::mt19937 rng_;
    std::unique_ptr<Game> game_;
    std::unique_ptr<pw::FrameLoop> loop_;
    std::shared_ptr<RewardWindowSettings> rewardSettings_;
    std::shared_ptr<ShopPageSettings> shopSettings_;
    std::shared_ptr<Data_CoinPacks> coinPacks_;
    std::string bootError_;
    double clockSeconds_ = 0.0;
    int action_ = 0;
    std::string log_;
    std::string fault_;

    std::vector<std::shared_ptr<Item>> owned_;
    Wallet wallet_;
    int level_ = 1;
    bool boosted_ = false;
    std::size_t purchasesSeen_ = 0;
    std::vector<const RewardBundle*> rewards_;
    pw::Ref<UI_View_Verdict> paidVerdict_;
    pw::Ref<UI_RewardWindow_Base> paidRun_;
    int runBonus_ = 0;
    std::optional<Priced> purchase_;
    std::optional<Priced> boost_;
    struct SpinWatch {
        pw::Ref<SpinManager> manager;
        bool premium = false;
    };
    std::optional<SpinWatch> spin_;
};

class RandomPlayTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { pw::Debug::SetEchoToStderr(false); }
    void TearDown() override {
        TimeManager::deviceClock = &std::chrono::system_clock::now;
        FreshProcess();
        pw::Debug::SetEchoToStderr(true);
    }
};

} // namespace

TEST_P(RandomPlayTest, EveryItemCoinAndSaveIsAccountedForAfterEveryAction) {
    for (int s = 0; s < kSeedsPerGroup; ++s) {
        const auto seed = static_cast<std::uint32_t>(GetParam() * kSeedsPerGroup + s + 1);
        TempDir dir;
        RandomPlayer player(dir.Path(), seed);
        // The device's clock starts at a fixed moment and runs with the frames, so every run of a
        // seed sees the same days and hours.
        TimeManager::deviceClock = [&player] {
            using namespace std::chrono;
            return sys_days{year{2024} / 3 / 1} + hours{10} + duration_cast<system_clock::duration>(duration<double>(player.ClockSeconds()));
        };
        const std::string fault = player.Play(kActions);
        EXPECT_TRUE(fault.empty()) << "(this is group " << GetParam() << " of the seeds) " << fault;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlayTest, ::testing::Range(0, kGroups));
