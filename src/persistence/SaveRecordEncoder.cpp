/*
 * Walks a save record depth first and adds its objects to a graph, children before parents,
 * because a parent's member list holds references that exist once the children are added. ToGraph
 * makes a GraphBuilder for one record; its constructor registers the library, the classes and the
 * list types, and Finish picks the Root_ overload for the record's type. The per-record helpers
 * all go through Object and List. They share the string table, the empty array of each list kind
 * and one stack of pending list entries, so a builder serves a single record.
 */
#include "persistence/SaveRecordEncoder.h"

#include "persistence/SaveRecordSchema.h"

#include <array>
#include <bit>
#include <string_view>
#include <unordered_map>

namespace {

using pw::NrbfBinaryType;
using pw::NrbfGraph;
using pw::NrbfPrimitive;
using pw::NrbfTypeInfo;
using pw::NrbfValue;
using Record = SaveRecordSchema::Record;

// The lists a save holds, each with its own list class, array element type and shared empty array.
enum class ListKind { Vapes, Slots, Items, Inventory, Skills, Maps, Collectibles, Recipes, Bonuses, Count };

class GraphBuilder final {
public:
    explicit GraphBuilder(std::size_t sizeHint)
    {
        graph_.Reserve(sizeHint, sizeHint * 4);
        graph_.AddLibrary(std::string(SaveRecordSchema::LibraryName));
        // Registered in enum order, so that a Record value is itself the index into classes_.
        for (int r = 0; r < SaveRecordSchema::RecordCount; ++r)
            classes_[static_cast<std::size_t>(r)] = graph_.AddClass(SaveRecordSchema::Class(static_cast<Record>(r)));
        // Each ListKind needs its definition before List uses it; one left out would keep cls and
        // elementType at 0 and point at whatever has that index. Inventory is defined separately
        // below because its elements are lists themselves.
        DefineList(ListKind::Vapes, Record::Vape);
        DefineList(ListKind::Slots, Record::ItemSlot);
        DefineList(ListKind::Items, Record::Item);
        DefineList(ListKind::Skills, Record::Skill);
        DefineList(ListKind::Maps, Record::MapInfo);
        DefineList(ListKind::Collectibles, Record::Collectibles);
        DefineList(ListKind::Recipes, Record::Recipes);
        DefineList(ListKind::Bonuses, Record::ItemBonusInfo);
        // The inventory is a list of item lists, so both its array and its element are generic
        // list types, marked SystemClass where the other lists have Class.
        const std::string itemList = SaveRecordSchema::ListOf(Record::Item);
        DefineListClass(ListKind::Inventory, SaveRecordSchema::ListOf(itemList, SaveRecordSchema::SystemLibraryName),
                        {NrbfBinaryType::SystemClass, NrbfPrimitive::None, itemList + "[]", -1},
                        {NrbfBinaryType::SystemClass, NrbfPrimitive::None, itemList, -1});
    }

    // rootClass must name the class that matches Root, since the overload is chosen by the
    // record's type and the class by this argument; nothing here compares the two.
    template <typename Root>
    NrbfGraph Finish(const Root& record, Record rootClass)
    {
        graph_.SetRoot(Root_(record, rootClass));
        // graph_ is a member, so without the move it would be copied; afterwards the builder is
        // spent.
        return std::move(graph_);
    }

private:
    struct ListClass {
        std::uint32_t cls = 0;
        std::uint32_t elementType = 0;
        // Unset until the first empty list of this kind is encoded, then reused by each later one.
        std::optional<std::uint32_t> emptyArray;
    };

    void DefineList(ListKind kind, Record element)
    {
        const std::string& name = SaveRecordSchema::Class(element).name;
        DefineListClass(kind, SaveRecordSchema::ListOf(element), {NrbfBinaryType::Class, NrbfPrimitive::None, name + "[]", 0},
                        {NrbfBinaryType::Class, NrbfPrimitive::None, name, 0});
    }

    // `items` is the type of the backing array and `element` that of one entry in it. The member
    // order set here is the order in which List must supply its values.
    void DefineListClass(ListKind kind, std::string name, NrbfTypeInfo items, NrbfTypeInfo element)
    {
        pw::NrbfClass cls;
        cls.name = std::move(name);
        cls.memberNames = {"_items", "_size", "_version"};
        cls.memberTypes = {std::move(items), {NrbfBinaryType::Primitive, NrbfPrimitive::Int32, {}, -1},
                           {NrbfBinaryType::Primitive, NrbfPrimitive::Int32, {}, -1}};
        ListClass& list = lists_[static_cast<std::size_t>(kind)];
        list.cls = graph_.AddClass(std::move(cls));
        list.elementType = graph_.AddTypeInfo(std::move(element));
    }

    std::uint32_t Class(Record record) const { return classes_[static_cast<std::size_t>(record)]; }

    // An absent string becomes null, which stays distinct from an empty one: that is added as a
    // string like any other.
    NrbfValue String(const std::optional<std::string>& text) { return text ? String(*text) : NrbfValue::Null(); }

    NrbfValue String(const std::string& text)
    {
        // One lookup serves both cases: a new text goes in with a placeholder 0, which is replaced
        // by the real index, and a known text yields the index stored earlier.
        const auto [found, added] = strings_.try_emplace(text, 0);
        if (added)
            found->second = graph_.AddString(text);
        return NrbfValue::Reference(found->second);
    }

    // Unlike strings, float arrays are not shared: each present one is added anew, even when empty
    // or equal to another.
    NrbfValue Floats(const std::optional<std::vector<float>>& values)
    {
        return values ? NrbfValue::Reference(graph_.AddSingleArray(*values)) : NrbfValue::Null();
    }

    // Members must come in the order the schema class declares them. The braces at the call sites
    // are evaluated left to right, so nested objects enter the graph in member order, ahead of
    // this one.
    NrbfValue Object(Record record, std::initializer_list<NrbfValue> members)
    {
        return NrbfValue::Reference(graph_.AddObject(Class(record), {members.begin(), members.size()}));
    }

    // A list filled by one Add per element has the capacity of the standard list's growth rule,
    // and that capacity is the length of its array.
    static std::uint32_t Capacity(std::size_t size)
    {
        // 0 gives 0, 3 gives 4, 4 stays 4, 5 gives 8 and 9 gives 16.
        return size == 0 ? 0 : std::max<std::uint32_t>(4, std::bit_ceil(static_cast<std::uint32_t>(size)));
    }

    // `encode` turns one element into its value and may call List again for a nested list. Even an
    // empty list gets a list object of its own; just the array behind it is shared.
    template <typename T, typename Encode>
    NrbfValue List(ListKind kind, const std::vector<T>& elements, Encode encode)
    {
        ListClass& list = lists_[static_cast<std::size_t>(kind)];
        std::uint32_t array = 0;
        if (elements.empty()) {
            if (!list.emptyArray)
                list.emptyArray = graph_.AddObjectArray(list.elementType, {});
            array = *list.emptyArray;
        } else {
            // Elements build their own lists above this list's entries, then leave the stack as found.
            const std::size_t start = entries_.size();
            // With an inventory of two lists, the outer one starts at 0. An inner list of 5 items
            // fills entries 0 to 4 and a null run at 5, then cuts the stack back to 0, and its
            // reference is pushed at 0. The second inner list therefore starts at 1.
            for (const T& element : elements) {
                // Encoded before the push, so that whatever a nested list put on the stack is gone
                // again and this list's entries stay contiguous.
                const NrbfValue value = encode(element);
                entries_.push_back(value);
            }
            // Five elements have capacity 8, so a single run entry stands for the 3 unused slots;
            // four elements fill theirs and need none.
            const std::uint32_t spare = Capacity(elements.size()) - static_cast<std::uint32_t>(elements.size());
            if (spare > 0)
                entries_.push_back(NrbfValue::NullRun(spare));
            // The span is taken after the last push, since a push may move the vector's storage,
            // and it begins at `start` to leave out the entries of enclosing lists.
            array = graph_.AddObjectArray(list.elementType,
                                          std::span<const NrbfValue>(entries_).subspan(start));
            entries_.resize(start);
        }
        const auto size = static_cast<std::int32_t>(elements.size());
        // _version equals _size because a list filled by one Add per element has been changed
        // exactly that many times.
        const NrbfValue members[] = {NrbfValue::Reference(array), NrbfValue::Int32(size), NrbfValue::Int32(size)};
        return NrbfValue::Reference(graph_.AddObject(list.cls, members));
    }

    NrbfValue Item(const Saveable_Item_v1& item)
    {
        return Object(Record::Item, {NrbfValue::Int32(item.index), String(item.typeString), NrbfValue::Int32(item.typeIndex),
                                     NrbfValue::Single(item.float_1), NrbfValue::Single(item.float_2),
                                     Floats(item.floatArray_1), Floats(item.floatArray_2)});
    }

    // A slot without an item is still written, with null as its item, so the slot keeps its place
    // in the list.
    NrbfValue Slot(const Saveable_ItemSlot_v1& slot)
    {
        return Object(Record::ItemSlot, {String(slot.slotKey), NrbfValue::Int32(slot.typeIndex),
                                         slot.item ? Item(*slot.item) : NrbfValue::Null()});
    }

    NrbfValue Vape(const Saveable_Vape_v1& vape)
    {
        return Object(Record::Vape, {NrbfValue::Int32(vape.index), String(vape.name), NrbfValue::Boolean(vape.charging),
                                     List(ListKind::Slots, vape.SavedItemSlots, [this](const auto& s) { return Slot(s); })});
    }

    // Position in the outer list is the item type, as SaveRecordParts builds and reads it, so
    // empty inner lists must be kept: dropping one would shift every later type.
    NrbfValue Inventory(const std::vector<std::vector<Saveable_Item_v1>>& inventory)
    {
        return List(ListKind::Inventory, inventory, [this](const std::vector<Saveable_Item_v1>& items) {
            return List(ListKind::Items, items, [this](const auto& item) { return Item(item); });
        });
    }

    NrbfValue Vapes(const std::vector<Saveable_Vape_v1>& vapes)
    {
        return List(ListKind::Vapes, vapes, [this](const auto& vape) { return Vape(vape); });
    }

    NrbfValue Skills(const std::vector<Saveable_Skill_v1>& skills)
    {
        return List(ListKind::Skills, skills, [this](const Saveable_Skill_v1& skill) {
            return Object(Record::Skill,
                          {NrbfValue::Int32(skill.level), String(skill.typeString), NrbfValue::Int32(skill.typeIndex)});
        });
    }

    NrbfValue Maps(const std::vector<Saveable_MapInfo_v1>& maps)
    {
        return List(ListKind::Maps, maps, [this](const Saveable_MapInfo_v1& map) {
            return Object(Record::MapInfo, {String(map.key), NrbfValue::Boolean(map.boolean_1),
                                            NrbfValue::Single(map.floatVariable_1), Floats(map.floatArray_1),
                                            Floats(map.floatArray_2)});
        });
    }

    // The inherited fields follow the class's own, as the formatter places them.
    void Base(const SaveData& record, std::vector<NrbfValue>& members)
    {
        // The version is an object of its own with one Int32 member, and the record refers to it;
        // the flag on AddObject is passed for this object alone.
        const NrbfValue version[] = {NrbfValue::Int32(static_cast<std::int32_t>(record.version))};
        members.push_back(NrbfValue::Reference(graph_.AddObject(Class(Record::SaveDataVersion), version, true)));
        members.push_back(String(record.gameversion));
        members.push_back(String(record.debugString));
        members.push_back(NrbfValue::Boolean(record.saveSuccessful));
        members.push_back(NrbfValue::Boolean(record.cheated));
    }

    // Seven own members followed by the five from Base, 12 in all, matching the class by position.
    std::uint32_t Root_(const SaveData_v1& record, Record rootClass)
    {
        std::vector<NrbfValue> members = {Vapes(record.player_vapes), Inventory(record.inventory),
                                          Skills(record.skills), Maps(record.maps),
                                          NrbfValue::Int32(record.player_XP), NrbfValue::Int32(record.player_level),
                                          NrbfValue::Int32(record.player_skillPoints)};
        Base(record, members);
        return graph_.AddObject(Class(rootClass), members);
    }

    // The v2 lists stand between the maps and the player's numbers, so this is not the v1 order
    // with a tail added. There are 16 own members, and 21 with those from Base.
    std::uint32_t Root_(const SaveData_v2& record, Record rootClass)
    {
        std::vector<NrbfValue> members = {
            Vapes(record.player_vapes),
            Inventory(record.inventory),
            Skills(record.skills),
            Maps(record.maps),
            List(ListKind::Collectibles, record.collectibles,
                 [this](const auto& c) { return Object(Record::Collectibles, {String(c.key)}); }),
            List(ListKind::Recipes, record.recipes,
                 [this](const auto& r) { return Object(Record::Recipes, {String(r.key)}); }),
            List(ListKind::Bonuses, record.itemBonusInfo,
                 [this](const ItemBonusInfo& b) {
                     return Object(Record::ItemBonusInfo,
                                   {String(b.type), NrbfValue::Int32(b.index), NrbfValue::Int32(b.discount)});
                 }),
            NrbfValue::Int32(record.player_XP),
            NrbfValue::Int32(record.player_level),
            NrbfValue::Int32(record.player_skillPoints),
            NrbfValue::Int32(record.player_coins),
            NrbfValue::Int32(record.player_pcoins),
            NrbfValue::Int32(record.xpBoost),
            NrbfValue::Double(record.nextSpinDate),
            NrbfValue::Double(record.xpEndDate),
            NrbfValue::Double(record.nextDiscount),
        };
        Base(record, members);
        return graph_.AddObject(Class(rootClass), members);
    }

    NrbfGraph graph_;
    std::array<std::uint32_t, SaveRecordSchema::RecordCount> classes_{};
    std::array<ListClass, static_cast<std::size_t>(ListKind::Count)> lists_{};
    // The keys are views of the strings inside the record being encoded, not copies, so the record
    // must outlive the builder and a temporary string must not be passed to String.
    std::unordered_map<std::string_view, std::uint32_t> strings_;
    // Shared by all nested List calls as a stack, which spares each list a vector of its own; it
    // is empty again whenever an outermost list is done.
    std::vector<NrbfValue> entries_;
};

// A rough estimate used for reserving space, based on item and vape counts; skills, maps and the
// other lists are not counted. Ten items and two vapes give 64 + 30 + 80 = 174.
std::size_t SizeHint(const std::vector<std::vector<Saveable_Item_v1>>& inventory, std::size_t vapes)
{
    std::size_t items = 0;
    for (const auto& list : inventory)
        items += list.size();
    return 64 + items * 3 + vapes * 40;
}

} // namespace

pw::NrbfGraph SaveRecordEncoder::ToGraph(const SaveData_v1& record)
{
    // The builder is a temporary that lives until Finish has returned, well within the lifetime of
    // `record`, whose strings it refers to.
    return GraphBuilder(SizeHint(record.inventory, record.player_vapes.size())).Finish(record, Record::SaveData_v1);
}

pw::NrbfGraph SaveRecordEncoder::ToGraph(const SaveData_v2& record)
{
    return GraphBuilder(SizeHint(record.inventory, record.player_vapes.size())).Finish(record, Record::SaveData_v2);
}
