#pragma once

#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

// Checks authored references before they are used and reports the missing ones.
class ErrorManager final : public pw::ComponentOf<ErrorManager> {
public:
    static pw::Ref<ErrorManager> instance;

    void Awake() override;

    // True when `obj` is set (and not destroyed). A missing reference has no name of its own, so the
    // report names what the caller calls it.
    static bool NotNull(const pw::Object* obj, std::string_view referenceName = "");
    template <class T>
    static bool NotNull(const pw::Ref<T>& ref, std::string_view referenceName = "") {
        return NotNull(static_cast<const pw::Object*>(ref.Get()), referenceName);
    }
};
