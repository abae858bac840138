#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"
#include "platform/runtime/Ref.h"

namespace pw {
class Image;
class Text;
}

class C_UIWindow;
class Item;

// The workshop's item pop-up: the item with a per-type coloured background for a fixed time, one
// after another in the order they came.
class Notification final : public pw::ComponentOf<Notification> {
public:
    enum class NotificationType { item_received = 0, item_used = 1, item_sold = 2, item_lost = 3 };

    struct NotificationInfo {
        std::shared_ptr<Item> item;
        NotificationType notifType = NotificationType::item_received;
    };

    struct NotificationTypeInfo {
        std::string name;
        NotificationType type = NotificationType::item_received;
        pw::Color backgroundColor;
    };

    float displayTime = 0.0f;
    std::vector<NotificationTypeInfo> notificationSpecificSettings;
    pw::Ref<C_UIWindow> window;
    pw::Ref<pw::Image> background;
    std::vector<NotificationInfo> NotificationQueue;
    pw::Ref<pw::Text> Title;
    // Shows the item's picture until the workshop's item slot takes over this place.
    pw::Ref<pw::Image> itemSlotScript;
    pw::Ref<pw::Text> Text_ItemName;
    bool notificationPlaying = false;

    void QueueNotification(const std::shared_ptr<Item>& item, NotificationType notifType);
    void RefreshQueue();
    void DisplayItem(const NotificationInfo& info);
    void Close();

    static std::string TitleOf(NotificationType type);

    void RemapReferences(const pw::CloneMap& map) override;
};
