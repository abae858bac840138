/*
 * Feeds byte streams to NrbfReader and checks either the graph it builds or the error it reports.
 * Faulty streams come from the BadStreams table, one test for each row; the sound ones are put
 * together with NrbfBytes or, in the truncation test, made by NrbfWriter from a graph. Read hands
 * back a result that tests as true on success: then `graph` can be followed from Root through Node
 * and Values, otherwise `error` says what is wrong. Warnings come beside a graph, not in place of
 * it.
 */
#include "platform/storage/NrbfReader.h"
#include "platform/storage/NrbfBytes.h"
#include "platform/storage/NrbfWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pw::NrbfReader;

// `name` becomes part of the test's name, so it must be unique in the table and made of letters,
// digits or underscores. `error` is a piece of the expected message, not necessarily the whole.
struct BadStream {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* error;
};

// Rows that expect an offset depend on the exact sizes NrbfBytes writes. Header takes 17 bytes,
// 0x11, so a record straight after it starts there. In NoMessageEnd the header's 17, the library's
// 9, the class's 18 and the null's 1 add up to 45, which is 0x2d. Changing the default names in
// NrbfBytes to longer or shorter ones shifts that offset.
std::vector<BadStream> BadStreams()
{
    // Codes for the byte that gives a member's binary type. Primitive needs a second byte after it
    // for the primitive type, as in boolClass.
    constexpr std::uint8_t Object = 2, Primitive = 0;
    // Apart from the value passed in, the stream is valid: one library and one class with one
    // Boolean member. Passing 2 therefore leaves the value itself as the thing to reject.
    auto boolClass = [](std::uint8_t value) {
        return NrbfBytes().Header().Library().U8(5).I32(1).Str("C").I32(1).Str("b").U8(0).U8(1).I32(2).U8(value).End().data;
    };
    // Several rows claim more than the stream holds. HugeString's length bytes 0xe8 0x07 mean 0x68
    // + 7 * 128 = 1000, with just the 'a' and the end record left. In OverlongLength the fifth
    // byte adds 7 bits to the 28 before it, 35 in total, which a 31-bit length cannot hold.
    // NullRunTooLong puts 4 nulls into an array of 3.
    return {
        {"Empty", {}, "offset 0x0: the stream is empty"},
        {"NotNrbf", {'P', 'K', 3, 4}, "does not start with a SerializedStreamHeader"},
        {"TruncatedHeader", NrbfBytes().U8(0).I32(1).data, "the stream ends inside the header"},
        {"WrongVersion", NrbfBytes().U8(0).I32(1).I32(-1).I32(2).I32(0).End().data, "format version 2.0"},
        {"NoMessageEnd", NrbfBytes().Header().Library().OneMemberClass(1, Object).U8(10).data,
         "offset 0x2d: the stream ends inside a record"},
        {"UnknownRecord", NrbfBytes().Header().U8(0x30).data, "offset 0x11: unknown record type 0x30"},
        {"MethodCall", NrbfBytes().Header().U8(21).data, "MethodCall record is not allowed between objects"},
        {"MembersWithoutTypes", NrbfBytes().Header().U8(3).data, "members without types"},
        {"DanglingReference", NrbfBytes().Header().Library().OneMemberClass(1, Object).U8(9).I32(99).End().data,
         "reference to object id 99, which the stream never defines"},
        {"RootNeverDefined", NrbfBytes().Header(7).Library().OneMemberClass(1, Object).U8(10).End().data,
         "the root is object id 7, which the stream never defines"},
        {"DuplicateId", NrbfBytes().Header().U8(6).I32(1).Str("a").U8(6).I32(1).Str("b").End().data,
         "object id 1 is defined twice"},
        {"IdZero", NrbfBytes().Header().U8(6).I32(0).Str("a").End().data, "object id 0 is not allowed"},
        {"UnknownLibrary", NrbfBytes().Header().OneMemberClass(1, Object).U8(10).End().data,
         "library id 2 has no BinaryLibrary record before it"},
        {"UnknownMetadata", NrbfBytes().Header().U8(1).I32(1).I32(5).End().data,
         "ClassWithId refers to metadata id 5, which no earlier class record defines"},
        {"HugeArray", NrbfBytes().Header().U8(15).I32(1).I32(0x7fffffff).U8(11).End().data,
         "an array of 2147483647 Single values is longer than the rest of the stream"},
        {"NegativeArray", NrbfBytes().Header().U8(15).I32(1).I32(-4).U8(11).End().data, "an array length is negative"},
        {"HugeString", NrbfBytes().Header().U8(6).I32(1).U8(0xe8).U8(0x07).U8('a').End().data,
         "a string claims 1000 bytes, only 2 are left"},
        {"OverlongLength", NrbfBytes().Header().U8(6).I32(1).U8(0xff).U8(0xff).U8(0xff).U8(0xff).U8(0x7f).End().data,
         "not a valid 31-bit length"},
        {"HugeMemberCount", NrbfBytes().Header().Library().U8(5).I32(1).Str("C").I32(0x40000000).End().data,
         "class C claims 1073741824 members"},
        {"NullRunTooLong", NrbfBytes().Header().U8(16).I32(1).I32(3).U8(13).U8(4).End().data,
         "a null run of 4 is longer than the 3 array elements left"},
        {"NullRunAsMember", NrbfBytes().Header().Library().OneMemberClass(1, Object).U8(13).U8(2).End().data,
         "ObjectNullMultiple256 record is not allowed as a member value"},
        {"BooleanTwo", boolClass(2), "a Boolean must be 0 or 1, not 2"},
        {"BadPrimitiveType", NrbfBytes().Header().U8(15).I32(1).I32(1).U8(18).End().data,
         "has the code 18, which is not a primitive type"},
        {"BadBinaryType", NrbfBytes().Header().Library().OneMemberClass(1, 9).End().data, "unknown binary type 9"},
        {"ArrayRank", NrbfBytes().Header().U8(7).I32(1).U8(0).I32(2).data, "BinaryArray rank 2 is not supported"},
        {"ArrayShape", NrbfBytes().Header().U8(7).I32(1).U8(2).data, "BinaryArray shape 2 is not supported"},
        {"InlineHeader", NrbfBytes().Header().Library().OneMemberClass(1, Object).U8(0).data,
         "SerializedStreamHeader record is not allowed as a member value"},
        {"PrimitiveMemberTruncated", NrbfBytes().Header().Library().U8(5).I32(1).Str("C").I32(1).Str("i").U8(Primitive).U8(8).I32(2).U8(1).data,
         "the stream ends inside a primitive value"},
    };
}

// googletest finds this through the argument's namespace and prints the row's name in failures
// instead of dumping its bytes, so it has to stay in the same namespace as BadStream.
void PrintTo(const BadStream& stream, std::ostream* out) { *out << stream.name; }

class NrbfReaderRejects : public testing::TestWithParam<BadStream> {};

TEST_P(NrbfReaderRejects, WithAMessageNamingTheFault)
{
    const auto result = NrbfReader::Read(GetParam().bytes);
    ASSERT_FALSE(result);
    // The search is for a substring, so a row may leave out the offset; on failure the full
    // message is printed.
    EXPECT_NE(result.error.find(GetParam().error), std::string::npos) << result.error;
}

INSTANTIATE_TEST_SUITE_P(Streams, NrbfReaderRejects, testing::ValuesIn(BadStreams()),
                         [](const testing::TestParamInfo<BadStream>& info) { return std::string(info.param.name); });

// The library and the string both carry id 2, and the stream must still load: the two sorts of id
// do not clash. The array's records are a reference to the string, a typed Int32 of -7 and a run
// of 2 nulls.
TEST(NrbfReader, ResolvesForwardAndBackwardReferencesAndStringsInsideRecords)
{
    // Root 1 refers forward to array 3; array 3 refers back to the string 2 defined inside the root.
    const auto bytes = NrbfBytes()
                           .Header()
                           .Library()
                           .U8(5).I32(1).Str("C").I32(2).Str("s").Str("a").U8(1).U8(2).I32(2)
                           .U8(6).I32(2).Str("shared")
                           .U8(9).I32(3)
                           .U8(16).I32(3).I32(4).U8(9).I32(2).U8(8).U8(8).I32(-7).U8(13).U8(2)
                           .End()
                           .data;
    const auto result = NrbfReader::Read(bytes);
    ASSERT_TRUE(result) << result.error;
    const pw::NrbfGraph& graph = *result.graph;
    const auto root = graph.Values(graph.Node(graph.Root()));
    const pw::NrbfNode& array = graph.Node(root[1].Node());
    ASSERT_EQ(array.kind, pw::NrbfNode::Kind::ObjectArray);
    // The length counts elements, 1 + 1 + 2 = 4, while Values gives one entry for the whole run of
    // nulls, hence 3 entries.
    EXPECT_EQ(array.length, 4);
    const auto entries = graph.Values(array);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].Node(), root[0].Node()) << "one string, two references";
    EXPECT_EQ(graph.Text(graph.Node(entries[0].Node())), "shared");
    EXPECT_EQ(entries[1].AsInt32(), -7);
    EXPECT_EQ(entries[2].kind, pw::NrbfValue::Kind::Nulls);
}

// The header takes 17 bytes, the string record 7 and the end record 1, so the stream ends at 25,
// or 0x19. The 8 bytes after it define id 1 a second time, which would be an error if they were
// read.
TEST(NrbfReader, StopsAtMessageEndAndWarnsOfTheBytesAfterIt)
{
    // What follows looks like a second root; the stream has ended all the same.
    const auto bytes = NrbfBytes().Header().U8(6).I32(1).Str("a").End().U8(6).I32(1).Str("b").End().data;
    const auto result = NrbfReader::Read(bytes);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.graph->Text(result.graph->Node(result.graph->Root())), "a");
    EXPECT_EQ(result.warnings,
              std::vector<std::string>{"offset 0x19: 8 bytes follow the MessageEnd record and are ignored"});
    // Cut right behind the end record, the same stream has nothing left over and gives no warning.
    EXPECT_TRUE(NrbfReader::Read(std::span(bytes).first(0x19)).warnings.empty());
}

TEST(NrbfReader, KeepsTheEntriesOfAnArrayDefinedInsideAnother)
{
    // Array 1 holds array 2 in place, then a null; array 2 holds one string.
    const auto bytes = NrbfBytes()
                           .Header()
                           .U8(16).I32(1).I32(2)
                           .U8(16).I32(2).I32(1).U8(6).I32(3).Str("inner")
                           .U8(10)
                           .End()
                           .data;
    const auto result = NrbfReader::Read(bytes);
    ASSERT_TRUE(result) << result.error;
    const pw::NrbfGraph& graph = *result.graph;
    // The inner array is read while the outer one still waits for its second entry, so their
    // entries must not run together: the outer keeps a reference and a null, the inner keeps the
    // string.
    const auto outer = graph.Values(graph.Node(graph.Root()));
    ASSERT_EQ(outer.size(), 2u);
    ASSERT_EQ(outer[0].kind, pw::NrbfValue::Kind::Reference);
    EXPECT_TRUE(outer[1].IsNull());
    const auto inner = graph.Values(graph.Node(outer[0].Node()));
    ASSERT_EQ(inner.size(), 1u);
    EXPECT_EQ(graph.Text(graph.Node(inner[0].Node())), "inner");
}

TEST(NrbfReader, FollowsDeepNestingWithoutRecursion)
{
    // 200,000 objects each holding the next one in place: a recursive reader would overflow its stack.
    constexpr int depth = 200000;
    NrbfBytes stream;
    stream.Header().Library().OneMemberClass(1, 2, "Node");
    // The class record already defines object 1, so the loop starts at 2. Each record takes its
    // layout from object 1 and stands as the member value of the object before it. The null at the
    // end fills the last object's member and adds no node, so the node count equals `depth`.
    for (int i = 2; i <= depth; ++i)
        stream.U8(1).I32(i).I32(1);
    stream.U8(10).End();
    const auto result = NrbfReader::Read(stream.data);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.graph->NodeCount(), static_cast<std::size_t>(depth));
}

TEST(NrbfReader, RejectsEveryTruncationOfAValidStream)
{
    pw::NrbfGraph graph;
    const std::int32_t library = graph.AddLibrary("Lib");
    // Names and types run in parallel: `f` is a Double held in place, `s` a string and `a` an
    // array of Single values, so the cuts below fall in data of different kinds.
    pw::NrbfClass cls{"C", library, {"f", "s", "a"},
                      {{pw::NrbfBinaryType::Primitive, pw::NrbfPrimitive::Double, {}, -1},
                       {pw::NrbfBinaryType::String, pw::NrbfPrimitive::None, {}, -1},
                       {pw::NrbfBinaryType::PrimitiveArray, pw::NrbfPrimitive::Single, {}, -1}}};
    // `cls` is moved from here; from now on the class is known by the number `c`.
    const std::uint32_t c = graph.AddClass(std::move(cls));
    const float floats[] = {1, 2, 3};
    // The values stand in the order of the class's member names.
    const pw::NrbfValue members[] = {pw::NrbfValue::Double(2.5), pw::NrbfValue::Reference(graph.AddString("text")),
                                     pw::NrbfValue::Reference(graph.AddSingleArray(floats))};
    graph.SetRoot(graph.AddObject(c, members));
    const auto bytes = pw::NrbfWriter::Write(graph);
    // The whole stream has to load first, or the loop would prove nothing: the prefixes could be
    // failing for another reason.
    ASSERT_TRUE(NrbfReader::Read(bytes));
    // Runs from the empty prefix to the one that lacks just the last byte. Even that one must
    // fail, because a stream without its end record is incomplete.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        const auto result = NrbfReader::Read(std::span(bytes).first(size));
        EXPECT_FALSE(result) << "prefix of " << size << " bytes";
        EXPECT_FALSE(result.error.empty());
    }
}

} // namespace
