#pragma once

#include <functional>
#include <string>

#include "platform/runtime/MathTypes.h"
#include "screens/VapingViews.h"

namespace pw {
class Image;
class Text;
class GameObject;
class Transform;
class UIView;
}
class BasicSceneManager;
class Data_InventoryManager;

// What every map screen that plays a vaping turn shares around the turn's views: the bottle it pours
// from, the way out at any stage (the back key, the back button, a focus loss), and the small cards
// its windows are made of.
class MapRunScreen final {
public:
    // The refill pours from the selected liquid; when none (or no owned one) is selected, the first
    // owned liquid becomes the bottle. False when the player owns no liquid at all.
    static bool ChooseBottle(Data_InventoryManager& inventory);

    // Leaves for home from whatever stage the turn is in, quitting that stage the way its view is
    // left, so it keeps what it already took (poured liquid, a spent charge) and takes nothing more.
    static void Leave(const VapingViews::Built& player);

    struct LeaveQuestion {
        std::string windowName;
        std::string title;
        std::string warning;
    };
    struct Turn {
        VapingViews::Built player;
        bool hasBottle = false;
    };
    // The player's side of a map screen on `canvas`: the turn's five stages, the cloud over the
    // map's ground and the camera that follows it, the map's quiet loop and the turn's sounds, and
    // the way out (WireLeaving with `question`).
    static Turn BuildTurn(pw::GameObject& canvas, const GameData& data, BasicSceneManager& sceneManager,
                          const LeaveQuestion& question);
    // Starts the turn at the refill or, with nothing to pour, says so instead. Called last, so the
    // notice lies over the whole screen.
    static void Begin(pw::Transform& canvas, const Turn& turn);

    // The back key and a back button in the corner: in the middle of a turn they ask first (the
    // window `question`), before and after it they leave at once. A focus loss in the stages that
    // hold items leaves too. `before`, when given, runs just before the screen goes home.
    static void WireLeaving(pw::Transform& canvas, const VapingViews::Built& player, BasicSceneManager& sceneManager,
                            const LeaveQuestion& question, std::function<void()> before = {});

    // Shown instead of the turn when there is nothing to pour.
    static void BuildNoLiquidView(pw::Transform& canvas);

    static pw::Text& Label(pw::Transform& parent, const std::string& name, const std::string& text, float size, pw::Color color,
                           bool bold = false);
    // A window that dims the screen behind it, hidden until shown.
    static pw::UIView& DimmedView(pw::Transform& canvas, const std::string& name, bool closeOnBack);
    // A centred card with a title and a text under it, the shape the small windows share.
    static pw::Image& TitledCard(pw::Transform& parent, const std::string& name, pw::Vector2 size, const std::string& titleName,
                                 const std::string& title, const std::string& textName, const std::string& text, float textHeight);
};
