/*
 * Describes the classes of the save format as data: for each one its name, its library and its
 * members with their types. Small helpers turn a kind of member into its type info, Make gathers
 * members into a class, and MakeClasses lays the classes out in the order of the Record enum.
 * Class hands out references into that one table, which is built on first use. ListOf and
 * ListElement are a pair: one composes the name of a generic list class, the other takes the
 * element name out of it again.
 */
#include "persistence/SaveRecordSchema.h"

#include <array>
#include <initializer_list>
#include <utility>

namespace {

using pw::NrbfBinaryType;
using pw::NrbfClass;
using pw::NrbfPrimitive;
using pw::NrbfTypeInfo;

// ListOf writes this prefix and ListElement tests for it, so the two stay in step. The `1 is
// .NET's mark for one type argument; the double bracket opens the argument list and then the
// argument with its assembly.
constexpr std::string_view ListPrefix = "System.Collections.Generic.List`1[[";

NrbfTypeInfo Primitive(NrbfPrimitive type) { return {NrbfBinaryType::Primitive, type, {}, -1}; }
NrbfTypeInfo String() { return {NrbfBinaryType::String, NrbfPrimitive::None, {}, -1}; }
NrbfTypeInfo Floats() { return {NrbfBinaryType::PrimitiveArray, NrbfPrimitive::Single, {}, -1}; }
// Library 0 matches the library that Make gives each class; the other helpers pass -1 because
// their types refer to no library.
NrbfTypeInfo Record(std::string name) { return {NrbfBinaryType::Class, NrbfPrimitive::None, std::move(name), 0}; }
NrbfTypeInfo List(const char* element)
{
    // The list itself is a system class, so it needs no library of its own. The save library
    // appears only inside the name, as the element's assembly.
    return {NrbfBinaryType::SystemClass, NrbfPrimitive::None,
            SaveRecordSchema::ListOf(element, SaveRecordSchema::LibraryName), -1};
}
NrbfTypeInfo ListOfLists(const char* element)
{
    // The two levels name different assemblies: the inner list's element belongs to the save
    // library, but the inner list itself belongs to the system library.
    return {NrbfBinaryType::SystemClass, NrbfPrimitive::None,
            SaveRecordSchema::ListOf(SaveRecordSchema::ListOf(element, SaveRecordSchema::LibraryName),
                                     SaveRecordSchema::SystemLibraryName),
            -1};
}

// Names and types go into parallel vectors: entry i of one belongs to entry i of the other, so
// both must grow together.
NrbfClass Make(const char* name, std::initializer_list<std::pair<const char*, NrbfTypeInfo>> members)
{
    NrbfClass cls;
    cls.name = name;
    cls.library = 0;
    for (const auto& [member, type] : members) {
        cls.memberNames.emplace_back(member);
        cls.memberTypes.push_back(type);
    }
    return cls;
}

// The order must match the Record enum, because Class uses the enum value as the index. A new
// record needs its enumerator, a higher RecordCount and its entry here at the same position; with
// an entry too few the array still compiles and ends in an empty class.
std::array<NrbfClass, SaveRecordSchema::RecordCount> MakeClasses()
{
    const NrbfTypeInfo int32 = Primitive(NrbfPrimitive::Int32);
    const NrbfTypeInfo boolean = Primitive(NrbfPrimitive::Boolean);
    const NrbfTypeInfo single = Primitive(NrbfPrimitive::Single);
    const NrbfTypeInfo dbl = Primitive(NrbfPrimitive::Double);
    const std::initializer_list<std::pair<const char*, NrbfTypeInfo>> base = {
        {"version", Record("SaveDataVersion")}, {"gameversion", String()}, {"debugString", String()},
        {"saveSuccessful", boolean}, {"cheated", boolean}};
    // A class's own members come first and the five shared ones after them, so SaveData_v1 has 7 +
    // 5 = 12 members and SaveData_v2 has 16 + 5 = 21. Appending in the other order would change
    // the layout of the record.
    auto withBase = [&](const char* name, std::initializer_list<std::pair<const char*, NrbfTypeInfo>> own) {
        NrbfClass cls = Make(name, own);
        for (const auto& [member, type] : base) {
            cls.memberNames.emplace_back(member);
            cls.memberTypes.push_back(type);
        }
        return cls;
    };
    // These strings are part of the file format, so they stay as they are even if a C++ name
    // changes. A + is .NET's mark for a nested class, and value__ is the field in which a .NET
    // enum keeps its number.
    return {
        Make("SaveDataVersion", {{"value__", int32}}),
        Make("Item+Saveable_Item_v1", {{"index", int32}, {"typeString", String()}, {"typeIndex", int32},
                                       {"float_1", single}, {"float_2", single}, {"floatArray_1", Floats()},
                                       {"floatArray_2", Floats()}}),
        Make("Saveable_ItemSlot_v1",
             {{"slotKey", String()}, {"typeIndex", int32}, {"item", Record("Item+Saveable_Item_v1")}}),
        Make("Saveable_Vape_v1", {{"index", int32}, {"name", String()}, {"charging", boolean},
                                  {"SavedItemSlots", List("Saveable_ItemSlot_v1")}}),
        Make("Data_Skill+Saveable_Skill_v1", {{"level", int32}, {"typeString", String()}, {"typeIndex", int32}}),
        Make("Data_Map+Saveable_MapInfo_v1", {{"key", String()}, {"boolean_1", boolean}, {"floatVariable_1", single},
                                              {"floatArray_1", Floats()}, {"floatArray_2", Floats()}}),
        Make("Collectible+Saveable_Collectibles_v1", {{"key", String()}}),
        Make("Recipe+Saveable_Recipes_v1", {{"key", String()}}),
        Make("Data_InventoryManager+ItemBonusInfo", {{"type", String()}, {"index", int32}, {"discount", int32}}),
        withBase("SaveData_v1", {{"player_vapes", List("Saveable_Vape_v1")},
                                 {"inventory", ListOfLists("Item+Saveable_Item_v1")},
                                 {"skills", List("Data_Skill+Saveable_Skill_v1")},
                                 {"maps", List("Data_Map+Saveable_MapInfo_v1")},
                                 {"player_XP", int32},
                                 {"player_level", int32},
                                 {"player_skillPoints", int32}}),
        withBase("SaveData_v2", {{"player_vapes", List("Saveable_Vape_v1")},
                                 {"inventory", ListOfLists("Item+Saveable_Item_v1")},
                                 {"skills", List("Data_Skill+Saveable_Skill_v1")},
                                 {"maps", List("Data_Map+Saveable_MapInfo_v1")},
                                 {"collectibles", List("Collectible+Saveable_Collectibles_v1")},
                                 {"recipes", List("Recipe+Saveable_Recipes_v1")},
                                 {"itemBonusInfo", List("Data_InventoryManager+ItemBonusInfo")},
                                 {"player_XP", int32},
                                 {"player_level", int32},
                                 {"player_skillPoints", int32},
                                 {"player_coins", int32},
                                 {"player_pcoins", int32},
                                 {"xpBoost", int32},
                                 {"nextSpinDate", dbl},
                                 {"xpEndDate", dbl},
                                 {"nextDiscount", dbl}}),
    };
}

} // namespace

const pw::NrbfClass& SaveRecordSchema::Class(Record record)
{
    // Built once, on the first call, so the returned references last as long as the program.
    // MakeClasses must not use ListOf(Record): that overload calls Class and would re-enter this
    // initialisation before it has finished.
    static const std::array<NrbfClass, RecordCount> classes = MakeClasses();
    return classes[static_cast<std::size_t>(record)];
}

std::string SaveRecordSchema::ListOf(std::string_view element, std::string_view assembly)
{
    std::string name(ListPrefix);
    name += element;
    name += ", ";
    name += assembly;
    name += "]]";
    return name;
}

// The result is a view into the caller's string and must not outlive it.
std::optional<std::string_view> SaveRecordSchema::ListElement(std::string_view listClass)
{
    // The prefix ends in "[[" and the suffix is "]]", so they cannot overlap. A name that passes
    // both tests is long enough for the subtraction below not to wrap.
    if (!listClass.starts_with(ListPrefix) || !listClass.ends_with("]]"))
        return std::nullopt;
    const std::string_view inner = listClass.substr(ListPrefix.size(), listClass.size() - ListPrefix.size() - 2);
    // The element name ends at the first ", " outside brackets; what follows is its assembly.
    int depth = 0;
    // Writing i + 1 < size keeps inner[i + 1] in range and copes with an empty inner, where size -
    // 1 would wrap. In a list of lists the comma after the innermost element sits at depth 2 and
    // is passed over; the one after the closing "]]" is at depth 0 and ends the name.
    for (std::size_t i = 0; i + 1 < inner.size(); ++i) {
        if (inner[i] == '[')
            ++depth;
        else if (inner[i] == ']')
            --depth;
        else if (depth == 0 && inner[i] == ',' && inner[i + 1] == ' ')
            return inner.substr(0, i);
    }
    // An element with no assembly after it does not count as a list name.
    return std::nullopt;
}
