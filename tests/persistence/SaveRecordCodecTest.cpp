/*
 * Exercises the save record codec from two sides, and then two behaviours of the save records
 * themselves. Fixture records go through Encode and Decode and are compared by their descriptions.
 * Layouts that a test has to control are built by hand: helpers add nodes to the NrbfGraph inside
 * a ForeignGraph, normally children first because a parent holds references to them, and Decode
 * then marks the root, writes the graph to bytes and decodes those. Rejection cases live in a
 * table that drives one parameterized test, while cycles, heavy sharing and huge null runs have
 * tests of their own. Failures are matched by a fragment of the error text.
 */
#include "persistence/SaveRecordCodec.h"
#include "persistence/SaveRecordFixtures.h"
#include "persistence/SaveRecordSchema.h"
#include "platform/storage/NrbfWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pw::NrbfBinaryType;
using pw::NrbfGraph;
using pw::NrbfPrimitive;
using pw::NrbfTypeInfo;
using pw::NrbfValue;
using Record = SaveRecordSchema::Record;

// The last field is a library id. Here it is -1 because these types name no class; the class types
// built in List pass the graph's lib instead.
NrbfTypeInfo Primitive(NrbfPrimitive type) { return {NrbfBinaryType::Primitive, type, {}, -1}; }
const NrbfTypeInfo StringType{NrbfBinaryType::String, NrbfPrimitive::None, {}, -1};
const NrbfTypeInfo ObjectType{NrbfBinaryType::Object, NrbfPrimitive::None, {}, -1};

// Builds graphs the way another writer (an older game, an editor) might lay out our classes.
class ForeignGraph {
public:
    // The length of the default library name feeds into the byte offsets that some BadRecords
    // entries spell out, so changing it shifts those numbers. The initializers also rely on the
    // declaration order of the fields: library_ and graph must both exist before lib is obtained
    // from them.
    explicit ForeignGraph(std::string library = "Other, Version=9.9.9.9, Culture=neutral, PublicKeyToken=null")
        : library_(std::move(library)), lib(graph.AddLibrary(library_))
    {
    }

    // Names and types pair up by position. With system set, the class is recorded with library id
    // -1 instead of this graph's library. Each call adds another class entry, even for a name used
    // before, and tests rely on that to give one class several layouts.
    std::uint32_t Class(std::string name, std::vector<std::string> members, std::vector<NrbfTypeInfo> types,
                        bool system = false)
    {
        return graph.AddClass({std::move(name), system ? -1 : lib, std::move(members), std::move(types)});
    }

    // A standard list of `element` holding `elements`, under this graph's library name.
    NrbfValue List(const std::string& element, std::vector<NrbfValue> elements, std::optional<std::int32_t> size = {})
    {
        // The list class itself is a system class, but its name embeds library_ through ListOf and
        // its _items member is typed with lib, so the foreign library shows up in both places.
        const std::uint32_t cls =
            Class(SaveRecordSchema::ListOf(element, library_), {"_items", "_size", "_version"},
                  {{NrbfBinaryType::Class, NrbfPrimitive::None, element + "[]", lib}, Primitive(NrbfPrimitive::Int32),
                   Primitive(NrbfPrimitive::Int32)},
                  true);
        const std::uint32_t type = graph.AddTypeInfo({NrbfBinaryType::Class, NrbfPrimitive::None, element, lib});
        // Counts the entries passed in, not the elements they stand for: a single NullRun counts
        // as one whatever its length. Callers pass `size` when _size has to differ, as with three
        // entries and a size of 2.
        const auto count = static_cast<std::int32_t>(elements.size());
        const NrbfValue members[] = {NrbfValue::Reference(graph.AddObjectArray(type, elements)),
                                     NrbfValue::Int32(size.value_or(count)), NrbfValue::Int32(count)};
        return NrbfValue::Reference(graph.AddObject(cls, members));
    }

    // Call this last, once all nodes are in the graph, because the bytes are written here from the
    // graph as it stands at that moment.
    SaveRecordResult Decode(std::uint32_t root)
    {
        graph.SetRoot(root);
        bytes = pw::NrbfWriter::Write(graph);
        return SaveRecordCodec::Decode(bytes);
    }

    // Keep library_ and graph ahead of lib: members are initialized in declaration order, and lib
    // is computed from the other two.
    std::string library_;
    NrbfGraph graph;
    std::int32_t lib;
    std::vector<std::uint8_t> bytes;
};

TEST(SaveRecordCodec, RoundTripsEveryFixtureExactly)
{
    // The shared base pointer lets v1 and v2 records run through the same loop, so the decoder has
    // to find out from the bytes which version it is reading.
    for (const auto& record : std::vector<std::shared_ptr<SaveData>>{
             save_fixtures::TypicalV2(), save_fixtures::TypicalV1(), save_fixtures::EmptyV2(), save_fixtures::Nulls(),
             save_fixtures::SharedStrings()}) {
        const SaveRecordResult decoded = SaveRecordCodec::Decode(SaveRecordCodec::Encode(*record));
        ASSERT_TRUE(decoded) << decoded.error;
        // Compares the textual descriptions, so a field counts as preserved only as far as
        // Describe prints it.
        EXPECT_EQ(save_fixtures::Describe(*decoded.record), save_fixtures::Describe(*record));
    }
}

TEST(SaveRecordCodec, ReadsMembersInAnyOrderUnderAnyLibraryIgnoringUnknownOnes)
{
    ForeignGraph g;
    const std::uint32_t skill = g.Class("Data_Skill+Saveable_Skill_v1", {"typeIndex", "typeString", "level"},
                                        {Primitive(NrbfPrimitive::Int32), StringType, Primitive(NrbfPrimitive::Int32)});
    // A second class record with the same name: every skill gets a full record, not ClassWithId.
    const std::uint32_t skillAgain = g.Class("Data_Skill+Saveable_Skill_v1", {"level"}, {Primitive(NrbfPrimitive::Int32)});
    // One string node serves both as the first skill's typeString and as the record's gameversion,
    // so the decoder must resolve the same reference in two places.
    const NrbfValue speed = NrbfValue::Reference(g.graph.AddString("speed"));
    const NrbfValue first[] = {NrbfValue::Int32(0), speed, NrbfValue::Int32(4)};
    const NrbfValue second[] = {NrbfValue::Int32(9)};
    // The third entry lies past the _size of 2. Were it read as an element, decoding would fail,
    // since a null inside the counted range is an error (see NullElement).
    const NrbfValue skills = g.List("Data_Skill+Saveable_Skill_v1",
                                    {NrbfValue::Reference(g.graph.AddObject(skill, first)),
                                     NrbfValue::Reference(g.graph.AddObject(skillAgain, second)), NrbfValue::Null()},
                                    2);
    const std::uint32_t root = g.Class(
        "SaveData_v2",
        {"cheated", "futureField", "skills", "player_coins", "version", "SaveData+saveSuccessful", "gameversion",
         "saveSuccessful"},
        {Primitive(NrbfPrimitive::Boolean), Primitive(NrbfPrimitive::Double), ObjectType, Primitive(NrbfPrimitive::Int32),
         Primitive(NrbfPrimitive::Int32), Primitive(NrbfPrimitive::Boolean), StringType, Primitive(NrbfPrimitive::Boolean)});
    // Values follow the order of the names in the class above, so the two lists must be changed
    // together. The 1.5 belongs to futureField, which the decoder has to step over to reach what
    // follows.
    const NrbfValue members[] = {NrbfValue::Boolean(true), NrbfValue::Double(1.5), skills, NrbfValue::Int32(77),
                                 NrbfValue::Int32(2), NrbfValue::Boolean(false), speed, NrbfValue::Boolean(true)};
    const SaveRecordResult decoded = g.Decode(g.graph.AddObject(root, members));
    ASSERT_TRUE(decoded) << decoded.error;
    // Casting to a reference throws std::bad_cast if the decoder produced another record version,
    // so a wrong type fails the test here rather than in the checks below.
    const auto& save = dynamic_cast<const SaveData_v2&>(*decoded.record);
    EXPECT_EQ(save.version, SaveDataVersion::v2) << "the version may be a plain Int32";
    EXPECT_TRUE(save.cheated);
    EXPECT_TRUE(save.saveSuccessful) << "a prefixed base member name is somebody else's field";
    EXPECT_EQ(save.gameversion, "speed");
    EXPECT_EQ(save.player_coins, 77);
    EXPECT_EQ(save.player_XP, 0) << "a missing member keeps its zero value";
    EXPECT_FALSE(save.debugString.has_value());
    ASSERT_EQ(save.skills.size(), 2u) << "_size counts, the spare null does not";
    EXPECT_EQ(save.skills[0].level, 4);
    EXPECT_EQ(save.skills[0].typeString, "speed");
    EXPECT_EQ(save.skills[1].level, 9);
    EXPECT_FALSE(save.skills[1].typeString.has_value());
    EXPECT_TRUE(save.player_vapes.empty() && save.inventory.empty() && save.itemBonusInfo.empty());
}

// One rejection case. `build` fills the given graph and returns the root node; `error` is a
// fragment that must occur somewhere in the decoder's message, not the whole message.
struct BadRecord {
    const char* name;
    // The lambdas capture nothing and build their graph only when the test runs, so each case
    // works on the graph it is handed.
    std::function<std::uint32_t(ForeignGraph&)> build;
    const char* error;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of BadRecord. Without it the struct would be shown as raw bytes.
void PrintTo(const BadRecord& bad, std::ostream* out) { *out << bad.name; }

// Builds a v2 root with a single member. Missing members keep their zero values and raise no
// error, so a failure can only come from the member under test.
std::uint32_t RootWith(ForeignGraph& g, const char* member, NrbfTypeInfo type, NrbfValue value)
{
    const NrbfValue members[] = {value};
    return g.graph.AddObject(g.Class("SaveData_v2", {member}, {std::move(type)}), members);
}

std::uint32_t RootWithMaps(ForeignGraph& g, std::vector<NrbfValue> maps, std::optional<std::int32_t> size = {})
{
    // The member is declared as a plain object, so what it holds is told by the list object's own
    // class and not by the member's declared type.
    return RootWith(g, "maps", ObjectType, g.List("Data_Map+Saveable_MapInfo_v1", std::move(maps), size));
}

// Adds its own class entry for each call, which lets a map carry just the one member a case needs.
NrbfValue Map(ForeignGraph& g, const char* member, NrbfTypeInfo type, NrbfValue value)
{
    const NrbfValue members[] = {value};
    return NrbfValue::Reference(g.graph.AddObject(g.Class("Data_Map+Saveable_MapInfo_v1", {member}, {std::move(type)}), members));
}

std::vector<BadRecord> BadRecords()
{
    // Several graphs appear twice because an entry holds one fragment: one entry checks the field
    // path, its twin the explanation. The offset printed between them depends on the layout, so
    // most paths stop at "0x". Names double as test name suffixes, so they must be unique and free
    // of spaces and punctuation.
    return {
        {"DoubleForInt32",
         [](ForeignGraph& g) { return RootWith(g, "player_XP", Primitive(NrbfPrimitive::Double), NrbfValue::Double(3.0)); },
         "SaveData_v2.player_XP (offset 0x"},
        {"DoubleForInt32Message",
         [](ForeignGraph& g) { return RootWith(g, "player_XP", Primitive(NrbfPrimitive::Double), NrbfValue::Double(3.0)); },
         "expected Int32, found Double"},
        {"Int64ForBool",
         [](ForeignGraph& g) {
             // The offset is where the member's value starts. The stream header takes 17 bytes,
             // the library record 66 with its 60-character name, and the class record up to the
             // value 42, giving 125 or 0x7d. For "version" the name is 7 shorter and a string type
             // needs no extra primitive byte, hence 0x75.
             return RootWith(g, "saveSuccessful", Primitive(NrbfPrimitive::Int64), NrbfValue::Of(NrbfPrimitive::Int64, 1));
         },
         "SaveData_v2.saveSuccessful (offset 0x7d): expected Boolean, found Int64"},
        {"StringForVersion",
         [](ForeignGraph& g) { return RootWith(g, "version", StringType, NrbfValue::Reference(g.graph.AddString("2"))); },
         "SaveData_v2.version (offset 0x75): expected a SaveDataVersion, found a string"},
        {"NullVersion", [](ForeignGraph& g) { return RootWith(g, "version", ObjectType, NrbfValue::Null()); },
         "the version is null"},
        {"Int32ForString",
         [](ForeignGraph& g) { return RootWith(g, "gameversion", ObjectType, NrbfValue::Int32(5)); },
         "SaveData_v2.gameversion (offset 0x79): expected a string, found Int32"},
        {"StringForList",
         [](ForeignGraph& g) { return RootWith(g, "skills", ObjectType, NrbfValue::Reference(g.graph.AddString("x"))); },
         "SaveData_v2.skills (offset 0x74): expected a list of Data_Skill+Saveable_Skill_v1, found a string"},
        {"ListOfTheWrongElements",
         [](ForeignGraph& g) { return RootWith(g, "skills", ObjectType, g.List("Data_Map+Saveable_MapInfo_v1", {})); },
         "expected a list of Data_Skill+Saveable_Skill_v1, found an object of class System.Collections.Generic.List`1[[Data_Map"},
        {"ElementOfTheWrongClass",
         [](ForeignGraph& g) {
             // A null typeString is harmless here; the case is about the class of the element,
             // which is an item in a list of maps.
             const NrbfValue none[] = {NrbfValue::Null()};
             const NrbfValue item = NrbfValue::Reference(
                 g.graph.AddObject(g.Class("Item+Saveable_Item_v1", {"typeString"}, {StringType}), none));
             return RootWithMaps(g, {item});
         },
         "SaveData_v2.maps[0] (offset 0x"},
        {"NullElement", [](ForeignGraph& g) { return RootWithMaps(g, {NrbfValue::Null()}); },
         "SaveData_v2.maps[0] (offset 0x"},
        {"NullElementMessage", [](ForeignGraph& g) { return RootWithMaps(g, {NrbfValue::Null()}); },
         "a list element is null"},
        {"SizeBeyondItems", [](ForeignGraph& g) { return RootWithMaps(g, {}, 3); },
         "_size 3 is larger than the 0 elements of _items"},
        {"NegativeSize", [](ForeignGraph& g) { return RootWithMaps(g, {}, -2); }, "_size is negative (-2)"},
        {"IntArrayForFloats",
         [](ForeignGraph& g) {
             // The array is well formed and its declared type matches its contents, so the only
             // mismatch is between Int32 elements and the floats that the field expects.
             const NrbfValue ints[] = {NrbfValue::Int32(1)};
             return RootWithMaps(g, {Map(g, "floatArray_1", {NrbfBinaryType::PrimitiveArray, NrbfPrimitive::Int32, {}, -1},
                                         NrbfValue::Reference(g.graph.AddPrimitiveArray(NrbfPrimitive::Int32, ints)))});
         },
         "SaveData_v2.maps[0].floatArray_1 (offset 0x"},
        {"SingleForBoolean",
         [](ForeignGraph& g) {
             return RootWithMaps(g, {Map(g, "boolean_1", Primitive(NrbfPrimitive::Single), NrbfValue::Single(1.0f))});
         },
         "SaveData_v2.maps[0].boolean_1 (offset 0x"},
        {"RootIsNoSave",
         [](ForeignGraph& g) { return g.graph.AddObject(g.Class("SaveData_v9", {}, {}), {}); },
         "the root object is SaveData_v9, not a SaveData_v1 or SaveData_v2 record"},
        {"RootIsAString", [](ForeignGraph& g) { return g.graph.AddString("SaveData_v2"); },
         "the root object is a string, not a SaveData_v1"},
    };
}

class SaveRecordCodecRejects : public testing::TestWithParam<BadRecord> {};

TEST_P(SaveRecordCodecRejects, NamingTheFieldAndOffset)
{
    ForeignGraph g;
    // The graph is fresh for each case, and build finishes adding nodes before Decode writes them,
    // so offsets do not depend on which cases ran earlier.
    const SaveRecordResult decoded = g.Decode(GetParam().build(g));
    ASSERT_FALSE(decoded);
    EXPECT_NE(decoded.error.find(GetParam().error), std::string::npos) << decoded.error;
}

// The generator replaces the default numeric suffixes with the case names, so a failing case can
// be recognised and filtered by name.
INSTANTIATE_TEST_SUITE_P(Graphs, SaveRecordCodecRejects, testing::ValuesIn(BadRecords()),
                         [](const testing::TestParamInfo<BadRecord>& info) { return std::string(info.param.name); });

TEST(SaveRecordCodec, RejectsAListThatContainsItself)
{
    ForeignGraph g;
    const NrbfValue list = g.List("Data_Skill+Saveable_Skill_v1", {NrbfValue::Null()});
    // Point the list's only element back at the list.
    const std::uint32_t cls = g.Class(SaveRecordSchema::ListOf("Data_Skill+Saveable_Skill_v1", g.library_),
                                      {"_items", "_size"}, {ObjectType, Primitive(NrbfPrimitive::Int32)}, true);
    const std::uint32_t type = g.graph.AddTypeInfo(ObjectType);
    // A forward reference: the array added next takes index NodeCount(), and the list object after
    // it takes NodeCount() + 1. No other node may be added between this line and the creation of
    // that object; the assertion below guards the arithmetic.
    const NrbfValue selfEntries[] = {NrbfValue::Reference(static_cast<std::uint32_t>(g.graph.NodeCount() + 1))};
    const std::uint32_t array = g.graph.AddObjectArray(type, selfEntries);
    const NrbfValue members[] = {NrbfValue::Reference(array), NrbfValue::Int32(1)};
    const std::uint32_t self = g.graph.AddObject(cls, members);
    ASSERT_EQ(selfEntries[0].Node(), self);
    (void)list;
    // The root's list is entered first, and its element 0 leads back to that same list, so the
    // cycle is reported at skills[0] and not at skills.
    const SaveRecordResult decoded = g.Decode(RootWith(g, "skills", ObjectType, NrbfValue::Reference(self)));
    ASSERT_FALSE(decoded);
    EXPECT_NE(decoded.error.find("SaveData_v2.skills[0] (offset 0x"), std::string::npos) << decoded.error;
    EXPECT_NE(decoded.error.find("cyclic reference"), std::string::npos) << decoded.error;
}

TEST(SaveRecordCodec, RejectsSharingThatWouldUnfoldFarBeyondTheFile)
{
    // 3,000 references to one map holding 3,000 floats: 27 KB that would become 9 million floats.
    ForeignGraph g;
    // At 4 bytes each the floats take 12,000 bytes, and 3,000 references of 5 bytes take another
    // 15,000, which makes up the 27 KB. Unfolded, each reference would need its own 3,000 floats.
    const std::vector<float> floats(3000, 1.0f);
    const NrbfValue map = Map(g, "floatArray_1", {NrbfBinaryType::PrimitiveArray, NrbfPrimitive::Single, {}, -1},
                              NrbfValue::Reference(g.graph.AddSingleArray(floats)));
    // The vector repeats one reference, so the graph holds a single map node however many elements
    // the list has.
    const SaveRecordResult decoded = g.Decode(RootWithMaps(g, std::vector<NrbfValue>(3000, map)));
    ASSERT_FALSE(decoded);
    EXPECT_NE(decoded.error.find("would unfold beyond its own size"), std::string::npos) << decoded.error;
}

TEST(SaveRecordCodec, RejectsAHugeListOfNullsWithoutMakingRoomForIt)
{
    // A few bytes declaring a billion maps, all of them one null run.
    ForeignGraph g;
    // The size is passed explicitly because List would count the run as one entry and write a
    // _size of 1. With both at a billion the size check has nothing to object to, and the error
    // must come from the first null, at index 0.
    const SaveRecordResult decoded = g.Decode(RootWithMaps(g, {NrbfValue::NullRun(1000000000)}, 1000000000));
    ASSERT_FALSE(decoded);
    EXPECT_NE(decoded.error.find("SaveData_v2.maps[0] (offset 0x"), std::string::npos) << decoded.error;
    EXPECT_NE(decoded.error.find("a list element is null"), std::string::npos) << decoded.error;
}

// The counterpart to the unfolding test: repeated references are legal as such, and three uses of
// a small map must pass. Each use becomes an element of its own, and the last one is checked to
// show that later references still yield the full content.
TEST(SaveRecordCodec, AcceptsModestSharingOfOneObject)
{
    ForeignGraph g;
    const NrbfValue key[] = {NrbfValue::Reference(g.graph.AddString("m"))};
    const NrbfValue map = NrbfValue::Reference(
        g.graph.AddObject(g.Class("Data_Map+Saveable_MapInfo_v1", {"key"}, {StringType}), key));
    const SaveRecordResult decoded = g.Decode(RootWithMaps(g, {map, map, map}));
    ASSERT_TRUE(decoded) << decoded.error;
    const auto& save = dynamic_cast<const SaveData_v2&>(*decoded.record);
    ASSERT_EQ(save.maps.size(), 3u);
    EXPECT_EQ(save.maps[2].key, "m");
}

TEST(SaveData, PrepareToSaveStartsAFreshRecord)
{
    // Starts from the Blank constructor because the default one already prepares the record, as
    // the comparison with SaveData_v2() below shows.
    SaveData_v2 v2(SaveData_v2::Blank{});
    v2.saveSuccessful = true;
    // Leftover text that must vanish: preparing restarts the trace instead of appending to it.
    v2.debugString = "old; ";
    v2.skills.resize(3);
    v2.itemBonusInfo.resize(1);
    v2.player_XP = 5;
    v2.PrepareToSave();
    EXPECT_EQ(v2.version, SaveDataVersion::v2);
    EXPECT_FALSE(v2.saveSuccessful);
    EXPECT_EQ(v2.gameversion, PUFFWORKS_VERSION);
    EXPECT_EQ(v2.debugString, "START_PrepareToSave; END_PrepareToSave; ");
    EXPECT_TRUE(v2.skills.empty() && v2.itemBonusInfo.empty());
    EXPECT_EQ(v2.player_XP, 5) << "only the lists are emptied";
    EXPECT_EQ(SaveData_v2().debugString, v2.debugString) << "a new record is a prepared one";

    // The v1 record also clears its flag and lists, but leaves gameversion and debugString null,
    // where v2 fills both.
    SaveData_v1 v1;
    v1.saveSuccessful = true;
    v1.maps.resize(2);
    v1.PrepareToSave();
    EXPECT_EQ(v1.version, SaveDataVersion::v1);
    EXPECT_FALSE(v1.saveSuccessful);
    EXPECT_TRUE(v1.maps.empty());
    EXPECT_FALSE(v1.gameversion.has_value());
    EXPECT_FALSE(v1.debugString.has_value());
}

TEST(SaveData, ReportActionAppendsToTheTraceEvenWhenItIsNull)
{
    SaveData_v1 record;
    record.ReportAction("A");
    // An empty action still adds its separator. The trace grows from null to "A; ", then "A; ; ",
    // then "A; ; B; ".
    record.ReportAction("");
    record.ReportAction("B");
    EXPECT_EQ(record.debugString, "A; ; B; ");
}

} // namespace
