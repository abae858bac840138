#pragma once

#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/SpriteRef.h"

namespace pw {
class GameObject;
}

// One line of an item's facts panel. A field is in use while its root is shown, so a panel finds a
// free field by looking for a hidden root.
class FactField : public pw::ComponentOf<FactField> {
public:
    pw::Ref<pw::GameObject> parent;

    bool InUse() const;

    virtual void Activate();
    virtual void Disactivate();
    virtual void Display(const std::string& name, int value);
    virtual void Display(const std::string& name, const std::string& value);
    virtual void Display(const pw::SpriteRef& icon, const std::string& value);

    void RemapReferences(const pw::CloneMap& map) override;
};
