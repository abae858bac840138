/*
 * Loads small JSON assets from a temporary content root and checks the objects or the error texts
 * that come out. A test writes its files, the loader creates the class named in each, and that
 * class pulls its fields through the reader. References load further assets, which may point back
 * to the first. The fixture sets the root before a test runs, since asset paths are resolved
 * against it.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/runtime/ContentReader.h"
#include "platform/runtime/DataAsset.h"
#include "platform/runtime/Resources.h"
#include "support/RuntimeTest.h"
#include "support/TempDir.h"

using namespace pw;

namespace {

enum class Shade { light, dark };
// Indexed by the enum's value, so the order must match the enumerators. It serves both to read
// names and to list the known ones in an error.
constexpr std::string_view kShadeNames[] = {"light", "dark"};

class TestPart final : public DataAsset {
public:
    int count = 3;
    float weight = 0.5f;
    std::string label;
    Shade shade = Shade::light;
    std::vector<Shade> shades;
    Color tint;
    std::vector<float> heights;
    std::shared_ptr<TestPart> next;
    int afterLoads = 0;
    int enables = 0;

    // Asks for each key the class accepts. A key in the file that is not asked for ends in an
    // error, as with 'cuont', so a new field needs its line here.
    void Read(const ContentReader& r) override {
        r.Read("count", count);
        r.Read("weight", weight);
        r.Read("label", label);
        r.ReadEnum("shade", shade, kShadeNames);
        r.ReadEnumList("shades", shades, kShadeNames);
        r.Read("tint", tint);
        r.Read("heights", heights);
        r.ReadAsset("next", next);
    }
    void OnAfterDeserialize() override { ++afterLoads; }
    void OnEnable() override { ++enables; }
};
PW_REGISTER_ASSET(TestPart);

} // namespace

class ContentTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Resources::SetContentRoot(dir.Path());
    }
    void Write(const std::string& path, const std::string& json) {
        const auto file = std::filesystem::path(dir.Path()) / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the text is written out
        // before a load begins.
        std::ofstream(file) << json;
    }
    // A load that succeeds gives an empty string, in which the search for a message part then
    // fails. Exceptions of other types pass through to the test.
    std::string LoadError(const std::string& path) {
        try {
            Resources::Load<TestPart>(path);
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }
    TempDir dir;
};

TEST_F(ContentTest, ReadsTypedFieldsKeepsDefaultsAndSharesAssets) {
    Write("Parts/A", R"({"class": "TestPart", "label": "Alpha", "shade": "dark", "tint": [1, 0.5, 0, 1],
                         "heights": [1, 2.5], "next": "Parts/B", "shades": ["dark", "light", 1]})");
    Write("Parts/B", R"({"class": "TestPart", "count": 9, "next": "Parts/A"})");
    auto a = Resources::Load<TestPart>("Parts/A");
    EXPECT_EQ(a->label, "Alpha");
    EXPECT_EQ(a->count, 3) << "missing keys keep the default";
    EXPECT_EQ(a->shade, Shade::dark);
    // The bare number 1 in the file selects by position and gives dark.
    EXPECT_EQ(a->shades, (std::vector<Shade>{Shade::dark, Shade::light, Shade::dark}));
    EXPECT_EQ(a->tint, (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(a->heights, (std::vector<float>{1, 2.5f}));
    ASSERT_TRUE(a->next);
    EXPECT_EQ(a->next->next, a) << "references resolve to the same objects, cycles included";
    EXPECT_EQ(Resources::Load<TestPart>("Parts/B"), a->next);
    EXPECT_EQ(a->AssetName(), "A");
    // B's reference back to A must not deserialize A a second time.
    EXPECT_EQ(a->afterLoads, 1);
    EXPECT_EQ(a->enables, 1);

    const auto all = Resources::LoadAll<TestPart>("Parts");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], a);
    a->next->next = nullptr;  // the two assets own each other; let them go
}

TEST_F(ContentTest, ErrorsNameTheFileAndTheKey) {
    struct Case {
        const char* json;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"class": "TestPart", "count": "three"})", "key 'count': expected an integer"},
        {R"({"class": "TestPart", "cuont": 3})", "key 'cuont': unknown key"},
        {R"({"class": "TestPart", "shade": "blue"})", "key 'shade': unknown value 'blue' (known: light, dark)"},
        {R"({"class": "TestPart", "tint": [1, 2]})", "key 'tint': expected an array of 4 numbers"},
        {R"({"class": "TestPart", "shades": ["dark", "grey"]})", "key 'shades[1]': unknown value 'grey'"},
        {R"({"class": "TestPart", "next": "Parts/Missing"})", "key 'next': "},
        {R"({"class": "Nope"})", "key 'class': unknown class 'Nope'"},
        {R"({"count": 1})", "key 'class' must name"},
        {R"({"class": "TestPart", )", "not valid JSON"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string path = "Bad/Case" + std::to_string(n++);
        Write(path, c.json);
        const std::string error = LoadError(path);
        // A broken reference is reported against the file that holds it: the sixth case must name
        // Bad/Case5.json.
        EXPECT_NE(error.find(path + ".json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    EXPECT_NE(LoadError("../outside").find("not inside content/"), std::string::npos);
    EXPECT_NE(LoadError("Parts/None").find("no such asset"), std::string::npos);
}
