#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class C_UIWindow;

// The screen's window system: one current window at a time, its canvas brought up and the old one's
// put away, and a history of switched-to windows that the back action walks.
class C_UISystem final : public pw::ComponentOf<C_UISystem> {
public:
    static pw::Ref<C_UISystem> instance;

    std::vector<pw::Ref<C_UIWindow>> assignOnly_Windows;
    std::map<std::string, pw::Ref<C_UIWindow>> Windows;
    std::vector<std::string> WindowHistory;
    pw::Ref<C_UIWindow> currentWindow;

    void Awake() override;
    void Start() override;
    void Update() override;

    void SwitchWindows(C_UIWindow& window);
    void SwitchWindows(const std::string& typeString);
    void PreviousWindow();
    void OpenAdditionalWindow(C_UIWindow& window);
    void OpenAdditionalWindow(const std::string& typeString);
    void CloseAdditionalWindow(C_UIWindow& window);
    void CloseAdditionalWindow(const std::string& typeString);
    void LoadScene(int index);

    // The registered window of that type; null (reported) when there is none.
    C_UIWindow* WindowOfType(const std::string& typeString) const;

    void RemapReferences(const pw::CloneMap& map) override;
};
