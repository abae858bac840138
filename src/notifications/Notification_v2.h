#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/SpriteRef.h"

namespace pw {
class Image;
class Text;
class UIView;
}

class Collectible;
class Item;

// The in-game pop-up about items and collectibles: one on screen at a time, the rest waiting, the
// most recent of them next. A repeat of the pop-up on screen, or of the one that would follow it,
// joins it with a count ("Bought ×5") instead of queueing behind it, so a run of purchases is one
// short pop-up rather than a long line of them.
class Notification_v2 final : public pw::ComponentOf<Notification_v2> {
public:
    struct NotificationInfo {
        pw::SpriteRef icon;
        std::string title;
        std::string description;
        // How many times this record came in a row.
        int count = 1;
    };

    enum class NotificationType { received = 0, used = 1, created = 2, bought = 3 };

    static pw::Ref<Notification_v2> instance;

    pw::Ref<pw::Image> icon;
    pw::Ref<pw::Text> Text_Title;
    pw::Ref<pw::Text> Text_Description;
    std::vector<NotificationInfo> NotificationQueue;
    bool animInProgress = false;
    pw::Ref<pw::UIView> NotifUIView;

    void Start() override;

    void QueueNotification(const std::shared_ptr<Item>& item, NotificationType type);
    void QueueNotification(const std::shared_ptr<Collectible>& collectible, NotificationType type);
    void RecheckQueue();
    void Display(const NotificationInfo* info);
    // Called once the pop-up's view has finished hiding.
    void Closed();

    static std::string TitleOf(NotificationType type);

    void RemapReferences(const pw::CloneMap& map) override;

private:
    void Queue(NotificationInfo info);
    void ShowTexts(const NotificationInfo& info);

    NotificationInfo shown_;
};
