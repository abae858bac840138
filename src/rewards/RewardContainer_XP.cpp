/*
 * XP entry, built from an amount or read from content.
 */
#include "rewards/RewardContainer_XP.h"

#include <string>

#include "platform/runtime/ContentReader.h"
#include "platform/runtime/Resources.h"

PW_REGISTER_ASSET(RewardContainer_XP);

// The default constructor sets the kind first; 100 XP show "100".
RewardContainer_XP::RewardContainer_XP(int amount) : RewardContainer_XP() {
    xp = amount;
    valueTxt = std::to_string(amount);
}

void RewardContainer_XP::Read(const pw::ContentReader& reader) {
    // The text is read from the file, not derived from xp.
    RewardContainer_Base::Read(reader);
    reader.Read("xp", xp);
}
