/*
 * Loads the help content and checks that each help type in the enum's range has exactly one entry,
 * with a picture and with a title and text not used for another type.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "guidance/Data_HelpEntries.h"
#include "platform/runtime/Resources.h"
#include "platform/ui/UITestSupport.h"

using HelpType = UIView_HelpMe::HelpType;

class Data_HelpEntriesTest : public UITest {};

TEST_F(Data_HelpEntriesTest, EveryHelpTypeHasItsOwnTitleTextAndPicture) {
    const auto help = pw::Resources::Load<Data_HelpEntries>("Guidance/HelpMe");
    std::set<std::string> titles;
    std::set<std::string> texts;
    // Counts on the enum values running without gaps; a type placed after vapeNotWorking is not
    // reached unless this bound moves.
    for (int type = static_cast<int>(HelpType::missing_mod); type <= static_cast<int>(HelpType::vapeNotWorking); ++type) {
        SCOPED_TRACE("help type " + std::to_string(type));
        int found = 0;
        for (const auto& entry : help->entries) {
            if (static_cast<int>(entry.type) != type) continue;
            ++found;
            EXPECT_TRUE(titles.insert(entry.text_title).second) << entry.text_title << " is shared";
            EXPECT_TRUE(texts.insert(entry.text_info).second) << entry.text_info << " is shared";
            EXPECT_TRUE(entry.sprite_1.IsSet()) << entry.text_title << " has no picture";
        }
        EXPECT_EQ(found, 1);
    }
}
