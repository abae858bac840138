/*
 * Provides the shell of a pop-up card: a dimmed backdrop, a centred panel and a ribbon with the
 * heading. Build creates it, Band places rows of content on it, and Present shows it and plays the
 * pop. Present finds the card by name, so it needs the same cardName that Build was given.
 */
#include "screens/ResultCard.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIView.h"

using pw::Theme;
using pw::UIBuilder;

namespace {

constexpr const char* kPopState = "Open";
constexpr float kRibbonHeight = 96.0f;

} // namespace

ResultCard::Parts ResultCard::Build(pw::GameObject& canvas, const std::string& viewName, const std::string& cardName,
                                    pw::Vector2 size, const std::string& titleName, const std::string& title) {
    pw::GameObject& root = UIBuilder::CreateNode(canvas.transform(), viewName);
    root.AddComponent<pw::UIView>([](pw::UIView& v) {
        v.showTransition = {pw::ViewAnimation::Fade, 0.2f, pw::Ease::OutCubic, pw::SlideEdge::Bottom};
    });
    pw::Image& dim = UIBuilder::CreatePanel(root.transform(), "Dim", Theme::Dim, 0.0f);
    // The backdrop takes the pointer hits beside the card, so controls behind it are not pressed.
    dim.raycastTarget = true;

    pw::Image& card = UIBuilder::CreatePanel(root.transform(), cardName, Theme::Panel, Theme::PanelRadius);
    pw::RectTransform::Of(card.gameObject()).Place({0.5f, 0.5f}, size);
    pw::Animator& pop = card.gameObject().AddComponent<pw::Animator>();
    // The card grows from 80 % to full size; OutBack carries it slightly past full size before it
    // settles.
    pop.AddState(kPopState, {pw::AnimatorTween::Scale({1, 1, 1}, 0.3f, pw::Ease::OutBack).From(pw::Vector3{0.8f, 0.8f, 1})});

    pw::Image& ribbon = UIBuilder::CreatePanel(card.transform(), "Image_Ribbon", Theme::Accent, Theme::PanelRadius);
    ribbon.raycastTarget = false;
    pw::RectTransform& band = pw::RectTransform::Of(ribbon.gameObject());
    band.SetAnchors({0, 0}, {1, 0});
    band.pivot = {0.5f, 0};
    band.SetOffsets({0, 0}, {0, kRibbonHeight});
    pw::Text& heading = UIBuilder::CreateLabel(ribbon.transform(), titleName, title, Theme::TitleSize, Theme::TextOnAccent);
    heading.bold = true;
    heading.autoSize = true;
    heading.fontSizeMin = 12;
    pw::RectTransform::Of(heading.gameObject()).Stretch(20, 10, 20, 10);
    return {root, card, heading};
}

void ResultCard::Band(pw::GameObject& object, float top, float height, float inset) {
    pw::RectTransform& rect = pw::RectTransform::Of(object);
    rect.SetAnchors({0, 0}, {1, 0});
    rect.pivot = {0.5f, 0};
    // Spans the parent's width less the inset on both sides: top 110, height 40 and inset 24 give
    // a row from 110 to 150. On the card, a top below 96 would overlap the ribbon.
    rect.SetOffsets({inset, top}, {-inset, top + height});
}

void ResultCard::Present(pw::GameObject& root, const std::string& cardName) {
    // A view already visible is not shown again, but the pop below still replays.
    if (pw::UIView* view = root.GetComponent<pw::UIView>(); view && !view->IsVisible()) view->Show();
    root.SetActive(true);
    if (pw::GameObject* card = root.Find(cardName)) {
        if (pw::Animator* pop = card->GetComponent<pw::Animator>()) pop->Play(kPopState);
    }
}
