#pragma once

#include <string_view>

class Data_SkillManager;

// A skill level as the vaping stages read it: a missing skill table or key is a data error naming
// the stage that asked, so the stage stops before it changes anything.
class SkillLevel final {
public:
    static int Of(const Data_SkillManager* skills, std::string_view key, std::string_view who);
    // Lungs hold 6 per "capacity" level plus 14.
    static int LungCapacity(const Data_SkillManager* skills, std::string_view who);
};
