// The codec against the reference peer: Mono's BinaryFormatter, run on the same save classes.

#include "persistence/CraftedSaves.h"
#include "persistence/MonoPeer.h"
#include "persistence/SaveRecordCodec.h"
#include "persistence/SaveRecordFixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace mono_peer;

// The name becomes both a file name and the last part of the test name, so it must be unique and
// keep to letters, digits and underscores.
struct Case {
    const char* name;
    std::function<std::shared_ptr<SaveData>()> make;
};

// TypicalV2 has default arguments, which a function pointer does not carry, so it needs the lambda
// to be callable without any.
const Case cases[] = {
    {"TypicalV2", [] { return save_fixtures::TypicalV2(); }},
    {"TypicalV1", [] { return save_fixtures::TypicalV1(); }},
    {"EmptyV2", [] { return save_fixtures::EmptyV2(); }},
    {"Nulls", [] { return save_fixtures::Nulls(); }},
    {"SharedStrings", [] { return save_fixtures::SharedStrings(); }},
    {"Large", [] { return save_fixtures::Large(); }},
};

// GoogleTest finds this by argument-dependent lookup and shows the name in its messages; otherwise
// it would print the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// If one input is a prefix of the other, the offset is the shorter size: 10 and 12 bytes that
// agree throughout the first 10 report offset 10.
std::string FirstDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + ", first difference at offset " +
           std::to_string(i);
}

class SaveRecordMonoTest : public testing::TestWithParam<Case> {
protected:
    // Makes a fresh record for each test and writes its description where the peer can read it.
    // The tests add .txt, .mono or .ours to the shared base path.
    void SetUp() override
    {
        record = GetParam().make();
        description = save_fixtures::Describe(*record);
        base = Scratch() / GetParam().name;
        WriteFile(base.string() + ".txt", description.data(), description.size());
    }

    std::shared_ptr<SaveData> record;
    std::string description;
    std::filesystem::path base;
};

TEST_P(SaveRecordMonoTest, EncoderWritesTheBytesMonoWrites)
{
    const MonoRun run = Mono("write " + Quote(base.string() + ".txt") + " " + Quote(base.string() + ".mono"));
    ASSERT_EQ(run.exit, 0) << run.out;
    const auto mono = ReadFile(base.string() + ".mono");
    const auto ours = SaveRecordCodec::Encode(*record);
    // Compared as a bool so that a failure prints the first differing offset and not the contents
    // of both vectors.
    EXPECT_TRUE(mono == ours) << FirstDifference(mono, ours);
}

TEST_P(SaveRecordMonoTest, SavesWrittenByMonoDecodeWithEveryField)
{
    // The space after --unshared separates it from the path that follows. Both passes write the
    // same .mono file, so each must decode its result before the next begins.
    for (const char* mode : {"", "--unshared "}) {
        SCOPED_TRACE(mode);
        const MonoRun run = Mono(std::string("write ") + mode + Quote(base.string() + ".txt") + " " +
                             Quote(base.string() + ".mono"));
        ASSERT_EQ(run.exit, 0) << run.out;
        const SaveRecordResult decoded = SaveRecordCodec::Decode(ReadFile(base.string() + ".mono"));
        ASSERT_TRUE(decoded) << decoded.error;
        EXPECT_EQ(save_fixtures::Describe(*decoded.record), description);
    }
}

// The peer's output has to equal the description exactly, down to the final newline, so any extra
// line it printed would fail the test.
TEST_P(SaveRecordMonoTest, SavesWrittenByUsLoadInMonoWithEveryField)
{
    const auto ours = SaveRecordCodec::Encode(*record);
    WriteFile(base.string() + ".ours", ours.data(), ours.size());
    const MonoRun run = Mono("read " + Quote(base.string() + ".ours"));
    ASSERT_EQ(run.exit, 0) << run.out;
    EXPECT_EQ(run.out, description);
}

// Mono reads a stream up to its end record and no further, so what follows cannot stop a load there.
TEST(SaveRecordMono, LoadsASaveWithBytesAfterItsEnd)
{
    const auto padded = crafted_saves::TrailingBytes();
    const std::filesystem::path path = Scratch() / "TrailingBytes.bin";
    WriteFile(path, padded.data(), padded.size());
    const MonoRun run = Mono("read " + Quote(path));
    ASSERT_EQ(run.exit, 0) << run.out;
    // The expected text comes from TypicalV2 with its default arguments, so changing those
    // defaults also affects this comparison.
    EXPECT_EQ(run.out, save_fixtures::Describe(*save_fixtures::TypicalV2()));
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveRecordMonoTest, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
