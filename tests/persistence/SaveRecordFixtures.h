/*
 * Builds save records in memory and renders a record as plain text, one item per line. Small
 * builders fill single elements, the record functions combine them into v1 and v2 saves, and
 * Describe walks a finished record through Text. Tests compare two records by comparing their
 * descriptions, so a field that Text leaves out would go unchecked. The order of the lines is part
 * of the format, because the same text also goes to the Mono peer and comes back from it.
 */
#pragma once

// Save records shared by the codec tests and the benchmark, and the line format in which the Mono
// peer (tests/mono/SaveFixture.cs) reads a described graph and prints a decoded one.

#include "persistence/SaveData_v1.h"
#include "persistence/SaveData_v2.h"

#include <bit>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace save_fixtures {

// Leaving out a1 or a2 gives an item with no array, which is not the same as an empty one: the
// description shows "null" for the first and "floats 0" for the second. The text and the number of
// the type are stored as given and not checked against each other.
inline Saveable_Item_v1 Item(int index, std::optional<std::string> type, int typeIndex, float f1, float f2,
                             std::optional<std::vector<float>> a1 = std::nullopt,
                             std::optional<std::vector<float>> a2 = std::nullopt)
{
    Saveable_Item_v1 item;
    item.index = index;
    item.typeString = std::move(type);
    item.typeIndex = typeIndex;
    item.float_1 = f1;
    item.float_2 = f2;
    item.floatArray_1 = std::move(a1);
    item.floatArray_2 = std::move(a2);
    return item;
}

inline Saveable_Skill_v1 Skill(int level, std::optional<std::string> type, int typeIndex)
{
    Saveable_Skill_v1 skill;
    skill.level = level;
    skill.typeString = std::move(type);
    skill.typeIndex = typeIndex;
    return skill;
}

// Sets only the first array. floatArray_2 keeps the default of its struct, yet Common still prints
// it.
inline Saveable_MapInfo_v1 Map(std::optional<std::string> key, bool flag, float value,
                               std::optional<std::vector<float>> a1 = std::nullopt)
{
    Saveable_MapInfo_v1 map;
    map.key = std::move(key);
    map.boolean_1 = flag;
    map.floatVariable_1 = value;
    map.floatArray_1 = std::move(a1);
    return map;
}

inline Saveable_Collectibles_v1 Collectible(std::optional<std::string> key)
{
    Saveable_Collectibles_v1 collectible;
    collectible.key = std::move(key);
    return collectible;
}

inline Saveable_Recipes_v1 Recipe(std::optional<std::string> key)
{
    Saveable_Recipes_v1 recipe;
    recipe.key = std::move(key);
    return recipe;
}

// Makes eleven slots: one without an item, then ten that each hold an item. The first filledSlots
// of the ten get real values and the rest a default-constructed item, so an empty slot here still
// has an object in it. Vape(0, 3) fills mod_1, tank_1 and battery_1; 0 fills none, and 10 or more
// fills all ten.
inline Saveable_Vape_v1 Vape(int index, int filledSlots)
{
    // Parallel to types below: entry s of both describes the same slot, and the loop bound of 10
    // must match their length.
    static const char* const keys[] = {"mod_1", "tank_1", "battery_1", "battery_2", "battery_3",
                                       "battery_4", "coil_1", "coil_2", "coilhead_1", "cotton_1"};
    static const int types[] = {1, 2, 3, 3, 3, 3, 4, 4, 8, 5};
    Saveable_Vape_v1 vape;
    vape.index = index;
    vape.name = "playerVape_" + std::to_string(index);
    vape.charging = index % 2 == 1;
    // The key is the four-letter text "null", not a missing key. Str prints it as "str null",
    // while the missing item prints as a bare "null".
    vape.SavedItemSlots.emplace_back("null", 0, std::nullopt);
    for (int s = 0; s < 10; ++s) {
        Saveable_Item_v1 item;
        // Only slot 1 gets float arrays, so a vape with two or more filled slots holds items both
        // with and without them.
        if (s < filledSlots)
            item = s == 1 ? Item(2, "tank", 2, 0.0f, 3.5f, std::vector<float>{1.0f, 0.5f, 0.25f, 1.0f},
                                 std::vector<float>{2.0f, 3.0f, 4.0f})
                          : Item(s + 1, "battery", types[s], 7.0f, 0.0f);
        vape.SavedItemSlots.emplace_back(keys[s], types[s], item);
    }
    return vape;
}

inline std::vector<Saveable_Skill_v1> Skills()
{
    std::vector<Saveable_Skill_v1> skills;
    const char* names[] = {"speed", "dispersion", "capacity", "coilTwisting"};
    for (int i = 0; i < 4; ++i)
        skills.push_back(Skill(i + 1, names[i], i));
    return skills;
}

// Returns nine lists indexed by kind. List 0 stays empty because the loop starts at 1, so the
// total is 8 * perKind: Inventory(3) holds 24 items.
inline std::vector<std::vector<Saveable_Item_v1>> Inventory(int perKind)
{
    static const char* const kinds[] = {"not_specified", "mod", "tank", "battery", "coil",
                                        "cotton", "liquid", "wire", "coilhead"};
    std::vector<std::vector<Saveable_Item_v1>> inventory(9);
    for (int kind = 1; kind < 9; ++kind)
        for (int i = 0; i < perKind; ++i) {
            // Makes the items of one list differ: with perKind 3 it takes the values 0, 0.5 and 1.
            // Kind 4 stores it at the end of its first array, kind 2 in float_2 and the other
            // kinds in float_1.
            const float f = static_cast<float>(i) * 0.5f;
            if (kind == 4)
                inventory[kind].push_back(Item(i + 1, kinds[kind], kind, 1.0f, 0.0f,
                                               std::vector<float>{0.1f, 0.2f, 0.3f, f},
                                               std::vector<float>{1, 2, 3, 87.5f, 4, 5, 6}));
            else if (kind == 2)
                inventory[kind].push_back(Item(i + 1, kinds[kind], kind, 0.0f, f, std::vector<float>{1, 0, 0, 1},
                                               std::vector<float>{1, 2, 3}));
            else
                inventory[kind].push_back(Item(i + 1, kinds[kind], kind, f, 0.0f));
        }
    return inventory;
}

// A save as the game writes it: vapes with filled and empty slots, every item kind, all lists.
inline std::shared_ptr<SaveData_v2> TypicalV2(int vapes = 3, int itemsPerKind = 3)
{
    auto save = std::make_shared<SaveData_v2>();
    // The first vape fills 3 slots and vape v fills v % 10. The defaults therefore give 3, 1 and 2
    // filled slots, and in a larger save vape 10 has none.
    for (int v = 0; v < vapes; ++v)
        save->player_vapes.push_back(Vape(v, v == 0 ? 3 : v % 10));
    save->inventory = Inventory(itemsPerKind);
    save->skills = Skills();
    for (int m = 0; m < 5; ++m)
        save->maps.push_back(Map("map_" + std::to_string(m), m % 2 == 0, 12.25f * static_cast<float>(m)));
    // The last key has characters that take more than one byte in UTF-8, so its length in bytes
    // differs from its length in characters.
    save->collectibles = {Collectible("shell"), Collectible("feather"), Collectible("Dampfwölkchen ☁")};
    save->recipes = {Recipe("recipe_1")};
    save->itemBonusInfo = {{"tank", 2, 20}, {"battery", 1, 35}};
    save->player_XP = 1234;
    save->player_level = 7;
    save->player_skillPoints = 2;
    save->player_coins = 99999;
    save->player_pcoins = -5;
    save->xpBoost = 50;
    // The three doubles test different things: 17283600.5 has an exact binary form, 0.1 does not,
    // and -0.0 compares equal to 0.0 and differs only in its sign bit.
    save->nextSpinDate = 86400.0 * 200 + 3600.5;
    save->xpEndDate = 0.1;
    save->nextDiscount = -0.0;
    save->ReportAction("END_TransferToSaveData");
    save->saveSuccessful = true;
    return save;
}

inline std::shared_ptr<SaveData_v1> TypicalV1()
{
    auto save = std::make_shared<SaveData_v1>();
    // Called before the assignments, so the values set below replace whatever it leaves in those
    // fields.
    save->PrepareToSave();
    save->player_vapes = {Vape(0, 2), Vape(1, 0)};
    save->inventory = Inventory(2);
    save->skills = Skills();
    save->maps = {Map("explore_1", true, 3.5f)};
    save->player_XP = 10;
    save->player_level = 1;
    save->player_skillPoints = 1;
    save->saveSuccessful = true;
    return save;
}

// Starts from the Blank constructor and sets only the version. Nulls and SharedStrings build on
// it, so what they add stands out against a bare record.
inline std::shared_ptr<SaveData_v2> EmptyV2()
{
    auto save = std::make_shared<SaveData_v2>(SaveData_v2::Blank{});
    save->version = SaveDataVersion::v2;
    return save;
}

// Nulls where the format allows them, next to their empty counterparts, and lists whose spare
// capacity gives every null-run coding (single, short run, long run).
inline std::shared_ptr<SaveData_v2> Nulls()
{
    auto save = EmptyV2();
    Saveable_Vape_v1 vape;
    // Three slots cover the combinations: no key and no item, an empty key with a default item,
    // and an item whose array and type text are present but empty.
    vape.SavedItemSlots.emplace_back(std::nullopt, 0, std::nullopt);
    vape.SavedItemSlots.emplace_back("", 3, Saveable_Item_v1{});
    Saveable_Item_v1 arrays;
    arrays.floatArray_1 = std::vector<float>{};
    arrays.typeString = "";
    vape.SavedItemSlots.emplace_back("coil_1", 4, arrays);
    save->player_vapes.push_back(vape);
    save->inventory.resize(9);
    // With capacity growing as in a .NET list, to 4 and then by doubling, 3 items leave 1 spare
    // place, 5 leave 3, 257 leave 255 of 512, and 600 leave 424 of 1024. The last two lie on
    // either side of what a one-byte run count can hold, so changing a size may lose one of the
    // codings.
    const int sizes[] = {0, 1, 3, 4, 5, 255, 257, 600, 2};
    for (int kind = 0; kind < 9; ++kind)
        for (int i = 0; i < sizes[kind]; ++i)
            save->inventory[kind].push_back(Item(i, std::nullopt, kind, -1.5f, 1e-40f));
    save->maps.push_back(Map(std::nullopt, false, 0.0f, std::vector<float>{}));
    save->collectibles.push_back(Collectible(std::nullopt));
    save->itemBonusInfo.push_back({"", 0, 0});
    save->gameversion = "";
    return save;
}

// The same texts in many fields, which the encoding writes once and then refers to.
inline std::shared_ptr<SaveData_v2> SharedStrings()
{
    // "battery" ends up in eleven places (two base fields, six items, a skill, a collectible and a
    // bonus) and "tank" in three, so repeats occur across different classes as well as within one
    // list.
    auto save = EmptyV2();
    save->gameversion = "battery";
    save->debugString = "battery";
    save->inventory.resize(9);
    for (int i = 0; i < 6; ++i)
        save->inventory[3].push_back(Item(i + 1, "battery", 3, 1.0f, 0.0f));
    save->skills = {Skill(1, "battery", 3)};
    save->collectibles = {Collectible("battery"), Collectible("tank")};
    save->recipes = {Recipe("tank")};
    save->itemBonusInfo = {{"battery", 1, 10}, {"tank", 1, 10}};
    save->saveSuccessful = true;
    return save;
}

// 50 vapes and 2,000 inventory items (8 lists of 250), the size of a long-played game.
inline std::shared_ptr<SaveData_v2> Large() { return TypicalV2(50, 250); }

// The peer's line format (see tests/mono/SaveFixture.cs).
class Text final {
public:
    std::string str;

    // The text grows only here, so each line ends in a newline, the last one included. Content
    // with line breaks has to be escaped before it arrives.
    void Line(const std::string& line) { str += line + '\n'; }
    void Field(const char* name) { Line(std::string(".") + name); }
    void Int(std::int32_t v) { Line("int " + std::to_string(v)); }
    void Bool(bool v) { Line(v ? "bool 1" : "bool 0"); }
    // Pads with zeros to the given number of digits. The buffer has room for the 16 digits of a
    // 64-bit value and the terminator.
    static std::string Hex(std::uint64_t bits, int digits)
    {
        char buffer[20];
        std::snprintf(buffer, sizeof buffer, "%0*llx", digits, static_cast<unsigned long long>(bits));
        return buffer;
    }
    // Writes the bits rather than a decimal number, so no rounding can hide a difference and -0.0
    // stays distinct from 0.0. For example, -1.5f gives "float bfc00000".
    void Float(float v) { Line("float " + Hex(std::bit_cast<std::uint32_t>(v), 8)); }
    void Double(double v) { Line("double " + Hex(std::bit_cast<std::uint64_t>(v), 16)); }
    // Keeps null and empty apart: a missing text gives "null", an empty one gives "str " with its
    // trailing space.
    void Str(const std::optional<std::string>& v)
    {
        if (!v)
            return Line("null");
        std::string escaped;
        // The backslash is doubled so that the escapes stay unambiguous: a line break becomes \n,
        // while a backslash followed by the letter n becomes \\n.
        for (char c : *v)
            escaped += c == '\\' ? "\\\\" : c == '\n' ? "\\n" : c == '\r' ? "\\r" : std::string(1, c);
        Line("str " + escaped);
    }
    // Puts the count and the values on one line: {1.0f, 0.5f} gives "floats 2 3f800000 3f000000".
    void Floats(const std::optional<std::vector<float>>& v)
    {
        if (!v)
            return Line("null");
        std::string line = "floats " + std::to_string(v->size());
        for (float f : *v)
            line += ' ' + Hex(std::bit_cast<std::uint32_t>(f), 8);
        Line(line);
    }
    // Writes the count first and no closing line, so a reader must use the count to know where the
    // list stops. An element may itself be a list, as in the inventory.
    template <typename T, typename F>
    void List(const std::vector<T>& list, F each)
    {
        Line("list " + std::to_string(list.size()));
        for (const T& e : list)
            each(e);
    }

    void Item(const Saveable_Item_v1& i)
    {
        Line("obj Item+Saveable_Item_v1");
        // The comma operator runs its operands from left to right, so each field name comes out
        // before its value.
        Field("index"), Int(i.index), Field("typeString"), Str(i.typeString), Field("typeIndex"), Int(i.typeIndex);
        Field("float_1"), Float(i.float_1), Field("float_2"), Float(i.float_2);
        Field("floatArray_1"), Floats(i.floatArray_1), Field("floatArray_2"), Floats(i.floatArray_2);
        Line("end");
    }

    // Writes the four lists that both versions hold under the same member names. It neither opens
    // nor closes the object: Describe writes the "obj" line before it, and Base writes the "end".
    template <typename R>
    void Common(const R& r)
    {
        Field("player_vapes");
        List(r.player_vapes, [this](const Saveable_Vape_v1& v) {
            Line("obj Saveable_Vape_v1");
            Field("index"), Int(v.index), Field("name"), Str(v.name), Field("charging"), Bool(v.charging);
            Field("SavedItemSlots");
            List(v.SavedItemSlots, [this](const Saveable_ItemSlot_v1& s) {
                Line("obj Saveable_ItemSlot_v1");
                Field("slotKey"), Str(s.slotKey), Field("typeIndex"), Int(s.typeIndex), Field("item");
                s.item ? Item(*s.item) : Line("null");
                Line("end");
            });
            Line("end");
        });
        Field("inventory");
        List(r.inventory, [this](const std::vector<Saveable_Item_v1>& items) {
            List(items, [this](const Saveable_Item_v1& i) { Item(i); });
        });
        Field("skills");
        List(r.skills, [this](const Saveable_Skill_v1& s) {
            Line("obj Data_Skill+Saveable_Skill_v1");
            Field("level"), Int(s.level), Field("typeString"), Str(s.typeString), Field("typeIndex"), Int(s.typeIndex);
            Line("end");
        });
        Field("maps");
        List(r.maps, [this](const Saveable_MapInfo_v1& m) {
            Line("obj Data_Map+Saveable_MapInfo_v1");
            Field("key"), Str(m.key), Field("boolean_1"), Bool(m.boolean_1), Field("floatVariable_1"),
                Float(m.floatVariable_1);
            Field("floatArray_1"), Floats(m.floatArray_1), Field("floatArray_2"), Floats(m.floatArray_2);
            Line("end");
        });
    }

    void Keyed(const char* cls, const std::optional<std::string>& key)
    {
        Line(std::string("obj ") + cls);
        Field("key"), Str(key);
        Line("end");
    }

    // Must come last, since it closes the object that Describe opened. The version is written as
    // its underlying number.
    void Base(const SaveData& r)
    {
        Field("version"), Line("enum " + std::to_string(static_cast<int>(r.version)));
        Field("gameversion"), Str(r.gameversion), Field("debugString"), Str(r.debugString);
        Field("saveSuccessful"), Bool(r.saveSuccessful), Field("cheated"), Bool(r.cheated);
        Line("end");
    }
};

inline std::string Describe(const SaveData& record)
{
    Text t;
    if (const auto* v1 = dynamic_cast<const SaveData_v1*>(&record)) {
        t.Line("obj SaveData_v1");
        t.Common(*v1);
        t.Field("player_XP"), t.Int(v1->player_XP), t.Field("player_level"), t.Int(v1->player_level);
        t.Field("player_skillPoints"), t.Int(v1->player_skillPoints);
    } else {
        // The cast is to a reference, so a record that is neither v1 nor v2 throws std::bad_cast
        // instead of giving a partial description.
        const auto& v2 = dynamic_cast<const SaveData_v2&>(record);
        t.Line("obj SaveData_v2");
        t.Common(v2);
        t.Field("collectibles");
        t.List(v2.collectibles, [&t](const Saveable_Collectibles_v1& c) { t.Keyed("Collectible+Saveable_Collectibles_v1", c.key); });
        t.Field("recipes");
        t.List(v2.recipes, [&t](const Saveable_Recipes_v1& r) { t.Keyed("Recipe+Saveable_Recipes_v1", r.key); });
        t.Field("itemBonusInfo");
        t.List(v2.itemBonusInfo, [&t](const ItemBonusInfo& b) {
            t.Line("obj Data_InventoryManager+ItemBonusInfo");
            t.Field("type"), t.Str(b.type), t.Field("index"), t.Int(b.index), t.Field("discount"), t.Int(b.discount);
            t.Line("end");
        });
        t.Field("player_XP"), t.Int(v2.player_XP), t.Field("player_level"), t.Int(v2.player_level);
        t.Field("player_skillPoints"), t.Int(v2.player_skillPoints), t.Field("player_coins"), t.Int(v2.player_coins);
        t.Field("player_pcoins"), t.Int(v2.player_pcoins), t.Field("xpBoost"), t.Int(v2.xpBoost);
        t.Field("nextSpinDate"), t.Double(v2.nextSpinDate), t.Field("xpEndDate"), t.Double(v2.xpEndDate);
        t.Field("nextDiscount"), t.Double(v2.nextDiscount);
    }
    t.Base(record);
    return t.str;
}

} // namespace save_fixtures
