/*
 * Loads one skill's record from content and picks the picture for its current level.
 */
#include "progression/Data_Skill.h"

#include "platform/runtime/ContentReader.h"
#include "platform/runtime/Resources.h"

PW_REGISTER_ASSET(Data_Skill);

void Data_Skill::Read(const pw::ContentReader& reader) {
    reader.Read("name", name);
    reader.ReadEnum("type", type, SkillTypeNames);
    reader.Read("level", level);
    reader.Read("min_level", min_level);
    reader.Read("max_level", max_level);
    reader.Read("skillLogo", skillLogo);
    reader.Read("defaultSprite", defaultSprite);
}

const pw::SpriteRef& Data_Skill::GetSprite() const {
    // Level 1 shows entry 0. Level 0 gives -1 and, like a level past the list or an unset entry,
    // falls back to defaultSprite.
    const int index = level - 1;
    if (index >= 0 && index < static_cast<int>(skillLogo.size()) && skillLogo[index].IsSet()) return skillLogo[index];
    return defaultSprite;
}

void Data_Skill::Reset() { level = min_level; }
