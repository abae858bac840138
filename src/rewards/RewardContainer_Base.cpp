/*
 * Reads the fields common to the spin entries and checks the type against the class.
 */
#include "rewards/RewardContainer_Base.h"

#include "platform/runtime/ContentReader.h"
#include "platform/runtime/Resources.h"

PW_REGISTER_ASSET(RewardContainer_Base);

void RewardContainer_Base::Read(const pw::ContentReader& reader) {
    reader.ReadEnum("type", type, TypeNames);
    // The base class itself accepts any type; a coin entry authored as "xp" fails with "must be
    // 'coin' for this class".
    if (kind_ != Type::notAssigned && type != kind_) {
        reader.Fail("type", "must be '" + std::string(TypeNames[static_cast<std::size_t>(kind_)]) + "' for this class");
    }
    reader.Read("icon", icon);
    reader.Read("valueTxt", valueTxt);
    reader.Read("chance", chance);
}
