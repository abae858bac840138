// Saves crafted to make the decoder slow or to make it size something by a count the file cannot
// back. How long the big ones take is bounded where the save inspector checks them
// (cmake/nrbf.cmake); here they must decode to what they hold.

#include "persistence/CraftedSaves.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using crafted_saves::Crafted;

class SaveRecordAbsurd : public testing::TestWithParam<Crafted> {};

TEST_P(SaveRecordAbsurd, IsRefusedWithTheCountAtFault)
{
    const SaveRecordResult result = SaveRecordCodec::Decode(GetParam().bytes);
    ASSERT_FALSE(result);
    EXPECT_NE(result.error.find(GetParam().error), std::string::npos) << result.error;
}

INSTANTIATE_TEST_SUITE_P(Saves, SaveRecordAbsurd, testing::ValuesIn(crafted_saves::Absurd()),
                         [](const testing::TestParamInfo<Crafted>& info) { return std::string(info.param.name); });

TEST(SaveRecordCrafted, CollidingStringIdsStillShareTheirStrings)
{
    // A tenth of the big one, which the save inspector's test times.
    const SaveRecordResult result = SaveRecordCodec::Decode(crafted_saves::CollidingIds(4200, 15000));
    ASSERT_TRUE(result) << result.error;
    const auto& recipes = dynamic_cast<const SaveData_v2&>(*result.record).recipes;
    ASSERT_EQ(recipes.size(), 15000u);
    EXPECT_EQ(recipes[4201].key, "recipe_1");
    EXPECT_EQ(recipes[14999].key, "recipe_2399");
}

TEST(SaveRecordCrafted, CollidingLibraryAndClassIdsAreRead)
{
    const pw::NrbfReadResult read = pw::NrbfReader::Read(crafted_saves::CollidingLibraryAndClassIds());
    ASSERT_TRUE(read) << read.error;
    const pw::NrbfGraph& graph = *read.graph;
    EXPECT_EQ(graph.LibraryCount(), 42000u);
    ASSERT_EQ(graph.NodeCount(), 142000u);
    // Object 1 names class 7919 of library 7919 * 7919 % 42000.
    const pw::NrbfClass& cls = graph.Class(graph.Node(42000).type);
    EXPECT_EQ(graph.Node(42000).id, 1);
    EXPECT_EQ(&cls, &graph.Class(7919));
    EXPECT_EQ(cls.library, 7919 * 7919 % 42000);
}

TEST(SaveRecordCrafted, DeepNestingWhereNoFieldLooksLoads)
{
    const SaveRecordResult result = SaveRecordCodec::Decode(crafted_saves::DeepNesting());
    ASSERT_TRUE(result) << result.error;
    EXPECT_FALSE(result.record->saveSuccessful);
}

TEST(SaveRecordCrafted, BytesAfterTheEndLoadTheSameRecordWithAWarning)
{
    const std::vector<std::uint8_t> padded = crafted_saves::TrailingBytes();
    const SaveRecordResult result = SaveRecordCodec::Decode(padded);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(save_fixtures::Describe(*result.record), save_fixtures::Describe(*save_fixtures::TypicalV2()));
    const std::size_t end = SaveRecordCodec::Encode(*save_fixtures::TypicalV2()).size();
    ASSERT_EQ(result.warnings.size(), 1u);
    EXPECT_EQ(result.warnings[0], "offset 0x" + (std::ostringstream() << std::hex << end).str() +
                                      ": 37 bytes follow the MessageEnd record and are ignored");
}

} // namespace
