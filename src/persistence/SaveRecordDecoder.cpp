/*
 * Maps an NRBF object graph onto a SaveData_v1 or SaveData_v2 record, going from the root through
 * its lists into the records they hold. Fields are matched by name, so the stream may order them
 * differently, leave some out or add others; a field left out keeps the value the record was built
 * with. The first mismatch throws a DecodeError that carries the path to the value, and FromGraph
 * turns it into the result's error. The read methods share that path, the marks on objects being
 * read, and a budget for repeated references.
 */
#include "persistence/SaveRecordDecoder.h"

#include "persistence/SaveData_v1.h"
#include "persistence/SaveData_v2.h"
#include "persistence/SaveRecordSchema.h"

#include <algorithm>
#include <array>
#include "platform/runtime/BitCast.h"
#include <cstdio>
#include <string_view>
#include <type_traits>
#include <vector>

namespace {

using pw::NrbfGraph;
using pw::NrbfNode;
using pw::NrbfPrimitive;
using pw::NrbfValue;
using Record = SaveRecordSchema::Record;

// Thrown from any depth with the finished message, so the read methods need no error return of
// their own.
struct DecodeError final {
    std::string text;
};

// Holds the graph by reference, and its path segments and field views point into the graph or the
// schema, so both must outlive it. The budget is used up as it reads, so each decoder serves one
// Run.
class GraphDecoder final {
public:
    GraphDecoder(const NrbfGraph& graph, std::size_t budget)
        : graph_(graph), budget_(budget), visiting_(graph.NodeCount(), 0), slots_(graph.ClassCount()),
          classRecords_(graph.ClassCount(), Unchecked)
    {
        for (int r = 0; r < SaveRecordSchema::RecordCount; ++r)
            schemas_[static_cast<std::size_t>(r)] = &SaveRecordSchema::Class(static_cast<Record>(r));
    }

    // Chooses the record type by the root's class name. A root that is no object has its
    // description used as the name: a string root matches neither class and ends in the message
    // "the root object is a string, not a SaveData_v1 or SaveData_v2 record".
    std::shared_ptr<SaveData> Run()
    {
        const NrbfNode& root = graph_.Node(graph_.Root());
        const std::string rootName = root.kind == NrbfNode::Kind::Object ? graph_.Class(root.type).name : Describe(root);
        if (rootName == Schema(Record::SaveData_v2).name) {
            auto record = std::make_shared<SaveData_v2>(SaveData_v2::Blank{});
            Root(graph_.Root(), *record);
            return record;
        }
        if (rootName == Schema(Record::SaveData_v1).name) {
            auto record = std::make_shared<SaveData_v1>();
            Root(graph_.Root(), *record);
            return record;
        }
        throw DecodeError{"the root object is " + rootName + ", not a SaveData_v1 or SaveData_v2 record"};
    }

private:
    // One object being read: its fields come in schema order, each looked up by name once per class.
    class Fields final {
    public:
        Fields(GraphDecoder& decoder, std::uint32_t node, Record record)
            : decoder_(decoder), record_(record), node_(node), names_(decoder.Schema(record).memberNames.data())
        {
            const NrbfNode& object = decoder.graph_.Node(node);
            values_ = decoder.graph_.Values(object);
            // The slot table is cached by stream class alone, so the node's class must have been
            // matched to the record before a Fields is built. Run, ObjectOf and Version each do
            // that first.
            slots_ = decoder.Slots(object.type, record).data();
        }

        // The next field's value, or nullptr when the stream does not carry it. The name is only
        // pointed at: messages read it, the fields that decode fine never do.
        const NrbfValue* Next(const std::string*& name)
        {
            // Set even when the stream lacks the field, since List and Slot put the name on the
            // path before they look at the value.
            name = &names_[field_];
            // Moves on by one per call with no bounds check, so a reader may call Next no more
            // often than the schema has fields.
            const int slot = slots_[field_++];
            return slot < 0 ? nullptr : &values_[static_cast<std::size_t>(slot)];
        }

        GraphDecoder& decoder_;
        Record record_;
        std::uint32_t node_;

    private:
        const std::string* names_;
        std::span<const NrbfValue> values_;
        const int* slots_ = nullptr;
        std::size_t field_ = 0;
    };

    // A field name, or for list elements (no name) an index.
    struct Segment {
        // Held by pointer, so the string must outlast the Enter that added it; a temporary would
        // not. Fail tells the two forms apart by the index, which is -1 for a name.
        const std::string* name;
        std::int64_t index;
    };

    // Keeps the path to the value being read, for messages.
    class Enter final {
    public:
        Enter(GraphDecoder& decoder, const std::string& name) : decoder_(decoder)
        {
            decoder_.path_[decoder_.depth_++] = {&name, -1};
        }
        Enter(GraphDecoder& decoder, std::int64_t index) : decoder_(decoder)
        {
            decoder_.path_[decoder_.depth_++] = {nullptr, index};
        }
        // Also runs while an error unwinds, by which time Fail has already copied the path into
        // the message.
        ~Enter() { --decoder_.depth_; }
        Enter(const Enter&) = delete;
        Enter& operator=(const Enter&) = delete;

    private:
        GraphDecoder& decoder_;
    };

    // Marks an object as being read, so that a reference back to it is reported as the cycle it
    // is (the type checks alone would reject it too, but less plainly).
    class Open final {
    public:
        Open(GraphDecoder& decoder, std::uint32_t node) : decoder_(decoder), node_(node)
        {
            decoder_.visiting_[node_] = 1;
        }
        // Clearing the mark lets the same object be read again from elsewhere. Two list entries
        // may share one item; only a reference met while the object is still open counts as a
        // cycle.
        ~Open() { decoder_.visiting_[node_] = 0; }
        Open(const Open&) = delete;
        Open& operator=(const Open&) = delete;

    private:
        GraphDecoder& decoder_;
        std::uint32_t node_;
    };

    // The schema's classes, looked up once: every object read needs its own.
    const pw::NrbfClass& Schema(Record record) const { return *schemas_[static_cast<std::size_t>(record)]; }

    // Whether a stream class is the record's class, compared by name once per class.
    bool IsClass(std::uint32_t cls, Record record)
    {
        // Only a match is remembered. A mismatch stores Unchecked again, and ObjectOf then fails.
        // Record numbers start at 0, so none of them can equal Unchecked.
        std::int8_t& known = classRecords_[cls];
        if (known == Unchecked)
            known = graph_.Class(cls).name == Schema(record).name ? static_cast<std::int8_t>(record)
                                                                                   : Unchecked;
        return known == static_cast<std::int8_t>(record);
    }

    const std::vector<int>& Slots(std::uint32_t cls, Record record)
    {
        // An empty table means the class has not been looked up yet. The outer vector keeps its
        // size and a filled table is not assigned again, so the pointer a Fields takes from it
        // stays valid.
        std::vector<int>& slots = slots_[cls];
        if (slots.empty()) {
            const auto& names = Schema(record).memberNames;
            const auto& members = graph_.Class(cls).memberNames;
            // Each field starts as missing. With schema fields a, b, c and stream members c, x, a
            // the table becomes 2, -1, 0: x is passed over and b reads as absent.
            slots.assign(names.size(), -1);
            for (std::size_t f = 0; f < names.size(); ++f)
                for (std::size_t m = 0; m < members.size(); ++m)
                    if (members[m] == names[f])
                        slots[f] = static_cast<int>(m);
        }
        return slots;
    }

    // `field` names a field the path does not hold yet: strings, float arrays and primitives add their
    // name only when they fail, so the many that decode fine cost no path bookkeeping.
    [[noreturn, gnu::cold, gnu::noinline]] void Fail(const NrbfValue* value, const std::string& text,
                                                     const std::string* field = nullptr) const
    {
        // Renders the open path, then the field that is not on it. Segments Root, list and 3 with
        // field key and offset 26 give "Root.list[3].key (offset 0x1a): " followed by the text.
        std::string where;
        for (const Segment& segment : std::span(path_).first(depth_)) {
            if (segment.index >= 0) {
                where += '[' + std::to_string(segment.index) + ']';
            } else {
                if (!where.empty())
                    where += '.';
                where += *segment.name;
            }
        }
        if (field != nullptr) {
            if (!where.empty())
                where += '.';
            where += *field;
        }
        // An offset of 0 is left out as unknown; the stream's header sits there, so no field value
        // can.
        if (value != nullptr && value->offset != 0) {
            char offset[32];
            std::snprintf(offset, sizeof offset, " (offset 0x%x)", value->offset);
            where += offset;
        }
        throw DecodeError{where + ": " + text};
    }

    static std::string Article(std::string_view what)
    {
        return what.starts_with("a ") || what.starts_with("an ") ? std::string(what) : "a " + std::string(what);
    }

    std::string Describe(const NrbfNode& node) const
    {
        switch (node.kind) {
        case NrbfNode::Kind::Object: return "an object of class " + graph_.Class(node.type).name;
        case NrbfNode::Kind::String: return "a string";
        case NrbfNode::Kind::ObjectArray: return "an object array";
        case NrbfNode::Kind::PrimitiveArray:
            return "an array of " + std::string(pw::NrbfPrimitiveName(node.primitive));
        }
        return "an unknown object";
    }

    // Follows a reference one step, to the node's kind or class, and never into that node's own
    // values, so describing an object that contains itself still ends.
    std::string Describe(const NrbfValue& value) const
    {
        switch (value.kind) {
        case NrbfValue::Kind::Null:
        case NrbfValue::Kind::Nulls: return "null";
        case NrbfValue::Kind::Primitive: return std::string(pw::NrbfPrimitiveName(value.primitive));
        case NrbfValue::Kind::Reference: return Describe(graph_.Node(value.Node()));
        }
        return "an unknown value";
    }

    void Spend(std::size_t units, const NrbfValue* value, const std::string* field = nullptr)
    {
        // Compared before subtracting, because the unsigned budget would wrap round to a huge
        // number. With 10 units left, an array of 4 floats can be read twice, leaving 2, and the
        // third read fails. A float or a record takes up at least one byte in the stream, so those
        // referred to once fit the budget.
        if (units > budget_) [[unlikely]]
            Fail(value, "the save refers to the same records so often that it would unfold beyond its own size", field);
        budget_ -= units;
    }

    template <typename T>
    void Primitive(Fields& fields, T& out, NrbfPrimitive type)
    {
        const std::string* name = nullptr;
        const NrbfValue* value = fields.Next(name);
        if (value == nullptr)
            return;
        if (!value->Is(type)) [[unlikely]]
            WrongPrimitive(*name, value, type);
        // The low 32 bits hold the Int32 or Single. Floats are reinterpreted and not converted:
        // the word 0x3F800000 becomes 1.0. The last branch takes every other T as a double, so a
        // new type needs a branch of its own.
        const auto word = static_cast<std::uint32_t>(value->bits);
        if constexpr (std::is_same_v<T, bool>)
            out = value->bits != 0;
        else if constexpr (std::is_same_v<T, std::int32_t>)
            out = static_cast<std::int32_t>(word);
        else if constexpr (std::is_same_v<T, float>)
            out = pw::BitCast<float>(word);
        else
            out = pw::BitCast<double>(value->bits);
    }

    [[noreturn, gnu::cold, gnu::noinline]] void WrongPrimitive(const std::string& name, const NrbfValue* value,
                                                               NrbfPrimitive type)
    {
        Fail(value, "expected " + std::string(pw::NrbfPrimitiveName(type)) + ", found " + Describe(*value), &name);
    }

    void Int32(Fields& f, std::int32_t& out) { Primitive(f, out, NrbfPrimitive::Int32); }
    void Bool(Fields& f, bool& out) { Primitive(f, out, NrbfPrimitive::Boolean); }
    void Single(Fields& f, float& out) { Primitive(f, out, NrbfPrimitive::Single); }
    void Double(Fields& f, double& out) { Primitive(f, out, NrbfPrimitive::Double); }

    // A reference field: nullptr for null or missing, else the node it refers to.
    // `expected` names the wanted kind, after "a " unless it starts with its own article.
    const NrbfNode* Reference(const NrbfValue* value, std::string_view expected, const std::string* field = nullptr)
    {
        if (value == nullptr || value->IsNull())
            return nullptr;
        // The kind is tested first, since only a reference has a node whose mark can be looked up.
        // What kind of node it leads to is left for the caller to check.
        if (value->kind != NrbfValue::Kind::Reference || visiting_[value->Node()] != 0) [[unlikely]]
            BadReference(value, expected, field);
        return &graph_.Node(value->Node());
    }

    // Messages are built out of line, so the checks on every field stay small.
    [[noreturn, gnu::cold, gnu::noinline]] void BadReference(const NrbfValue* value, std::string_view expected,
                                                             const std::string* field)
    {
        // Repeats the first half of the caller's test to learn which half failed; a value that is
        // a reference can only have come here because its node is still open.
        if (value->kind != NrbfValue::Kind::Reference)
            Fail(value, "expected " + Article(expected) + ", found " + Describe(*value), field);
        Fail(value,
             "cyclic reference: object id " + std::to_string(graph_.Node(value->Node()).id) +
                 " contains itself, which no save record can",
             field);
    }

    [[noreturn, gnu::cold, gnu::noinline]] void Expected(const NrbfValue* value, std::string_view expected,
                                                         const NrbfNode& found, const std::string* field = nullptr)
    {
        Fail(value, "expected " + std::string(expected) + ", found " + Describe(found), field);
    }

    void String(Fields& fields, std::optional<std::string>& out)
    {
        const std::string* name = nullptr;
        const NrbfValue* value = fields.Next(name);
        const NrbfNode* node = Reference(value, "a string", name);
        // Null and missing both leave the optional as it was, so a null string stays distinct from
        // an empty one.
        if (node == nullptr)
            return;
        if (node->kind != NrbfNode::Kind::String) [[unlikely]]
            Expected(value, "a string", *node, name);
        out = graph_.Text(*node);
    }

    void Floats(Fields& fields, std::optional<std::vector<float>>& out)
    {
        const std::string* name = nullptr;
        const NrbfValue* value = fields.Next(name);
        const NrbfNode* node = Reference(value, "an array of Single", name);
        if (node == nullptr)
            return;
        if (node->kind != NrbfNode::Kind::PrimitiveArray || node->primitive != NrbfPrimitive::Single) [[unlikely]]
            Expected(value, "an array of Single", *node, name);
        // Charged before the vector is allocated, so an array that exceeds the budget costs no
        // memory here.
        Spend(node->count, value, name);
        // The reader keeps every entry of a Single array as a Single.
        const auto entries = graph_.Values(*node);
        // An array with no entries still sets the optional, to an empty vector; only null or a
        // missing field leaves it alone.
        std::vector<float>& floats = out.emplace(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i)
            floats[i] = pw::BitCast<float>(static_cast<std::uint32_t>(entries[i].bits));
    }

    void Version(Fields& fields, SaveDataVersion& out)
    {
        const std::string* name = nullptr;
        const NrbfValue* value = fields.Next(name);
        if (value == nullptr)
            return;
        // The name goes on the path at once, unlike for the other single values, because reading a
        // boxed version below goes one level deeper and its messages need both names.
        Enter at(*this, *name);
        // The version comes in two forms: a plain Int32, or a reference to a SaveDataVersion
        // object that holds the number. Null is an error here, where most reference fields take it
        // as absent.
        if (const auto number = value->AsInt32()) {
            out = static_cast<SaveDataVersion>(*number);
            return;
        }
        const NrbfNode* node = Reference(value, "SaveDataVersion");
        if (node == nullptr)
            Fail(value, "the version is null");
        const std::uint32_t index = value->Node();
        if (node->kind != NrbfNode::Kind::Object || graph_.Class(node->type).name != "SaveDataVersion")
            Fail(value, "expected a SaveDataVersion, found " + Describe(*node));
        Fields box(*this, index, Record::SaveDataVersion);
        // Stays 0 when the object does not carry its number, since Int32 leaves the output alone
        // for a missing field.
        std::int32_t number = 0;
        Int32(box, number);
        out = static_cast<SaveDataVersion>(number);
    }

    // The object a list element or a record field refers to, checked to be of the record's class.
    std::uint32_t ObjectOf(const NrbfValue* value, Record record)
    {
        const std::string& cls = Schema(record).name;
        const NrbfNode* node = Reference(value, cls);
        // Null is refused here, so a caller that allows it, as Slot does for its item, has to test
        // for it first.
        if (node == nullptr) [[unlikely]]
            ExpectedRecord(value, record, nullptr);
        // The node's kind comes first because its type is a class index only for an object.
        if (node->kind != NrbfNode::Kind::Object || !IsClass(node->type, record)) [[unlikely]]
            ExpectedRecord(value, record, node);
        // Charged on every visit and not once per object: one item referred to by ten list entries
        // costs ten units.
        Spend(1, value);
        return value->Node();
    }

    [[noreturn, gnu::cold, gnu::noinline]] void ExpectedRecord(const NrbfValue* value, Record record,
                                                               const NrbfNode* found)
    {
        Fail(value, "expected a " + Schema(record).name + ", found " + (found ? Describe(*found) : "null"));
    }

    // A standard list whose elements are read by `element`; `depth` 2 is a list of such lists.
    template <typename T, typename Element>
    void List(Fields& fields, std::vector<T>& out, std::string_view elementClass, int depth, Element element)
    {
        const std::string* name = nullptr;
        const NrbfValue* value = fields.Next(name);
        // Entered even if the field is missing; ListValue then gets a null pointer and returns
        // with the output untouched.
        Enter at(*this, *name);
        ListValue(value, out, elementClass, depth, element);
    }

    template <typename T, typename Element>
    void ListValue(const NrbfValue* value, std::vector<T>& out, std::string_view elementClass, int depth,
                   Element element)
    {
        const NrbfNode* node = Reference(value, "a list");
        if (node == nullptr)
            return;
        std::optional<std::string_view> held =
            node->kind == NrbfNode::Kind::Object ? std::optional(std::string_view(graph_.Class(node->type).name))
                                                 : std::nullopt;
        // Strips one list layer from the class name per level. At depth 2 a list of lists of Item
        // becomes a list of Item and then Item, which must equal the element class. A name that is
        // no list empties `held`, which ends the loop and fails the check below.
        for (int level = 0; level < depth && held; ++level)
            held = SaveRecordSchema::ListElement(*held);
        if (!held || *held != elementClass)
            Fail(value, "expected a list of " + std::string(elementClass) + ", found " + Describe(*node));
        const std::uint32_t listNode = value->Node();
        // Stays open until the elements are read, so an element that leads back to this list is
        // caught as a cycle.
        Open open(*this, listNode);
        const pw::NrbfClass& cls = graph_.Class(node->type);
        const auto members = graph_.Values(*node);
        const NrbfValue* items = nullptr;
        const NrbfValue* size = nullptr;
        // The members are found by name because the layout comes from the stream; others are
        // passed over.
        for (std::size_t m = 0; m < cls.memberNames.size(); ++m) {
            if (cls.memberNames[m] == "_items")
                items = &members[m];
            else if (cls.memberNames[m] == "_size")
                size = &members[m];
        }
        // A missing _size counts as 0, which gives an empty list whatever _items holds.
        std::int32_t count = 0;
        if (size != nullptr) {
            const auto read = size->AsInt32();
            if (!read)
                Fail(size, "_size: expected Int32, found " + Describe(*size));
            count = *read;
        }
        if (count < 0)
            Fail(size, "_size is negative (" + std::to_string(count) + ")");
        const NrbfNode* array = Reference(items, "an array");
        if (array == nullptr) {
            // An empty list may do without its array; a list that claims elements may not.
            if (count > 0)
                Fail(items, "_items is missing or null, but _size is " + std::to_string(count));
            return;
        }
        if (array->kind != NrbfNode::Kind::ObjectArray)
            Fail(items, "_items: expected an object array, found " + Describe(*array));
        // The array may be longer than the list, as a .NET list keeps spare capacity: _size 3 with
        // 4 elements is fine, _size 5 is not.
        if (count > array->length)
            Fail(size, "_size " + std::to_string(count) + " is larger than the " + std::to_string(array->length) +
                           " elements of _items");
        Open openArray(*this, items->Node());
        // A null run stands for many elements in one entry; only entries the stream holds are reserved.
        out.reserve(std::min<std::size_t>(static_cast<std::size_t>(count), array->count));
        std::int64_t index = 0;
        for (const NrbfValue& entry : graph_.Values(*array)) {
            // Entries past _size are spare capacity and are not looked at, so the nulls that
            // usually fill them do no harm.
            if (index == count)
                break;
            Enter at(*this, index);
            // A run of nulls fails here too, which is why the index can go up by one per entry.
            // With the entries A, B and a run of two nulls, _size 2 stops before the run and _size
            // 3 fails on it.
            if (entry.kind == NrbfValue::Kind::Null || entry.kind == NrbfValue::Kind::Nulls) [[unlikely]]
                Fail(&entry, "a list element is null");
            // The element is filled in place through a reference into `out`, so the callback must
            // not add to `out` itself.
            element(&entry, out.emplace_back());
            ++index;
        }
    }

    // The reads must stay in schema order, here and in the other readers, because Next goes by
    // position. Swapping an Int32 and a String read would fail on the type, but swapping the two
    // Single reads would exchange their values without any error.
    [[gnu::flatten]] void Item(const NrbfValue* value, Saveable_Item_v1& item)
    {
        const std::uint32_t node = ObjectOf(value, Record::Item);
        Open open(*this, node);
        Fields f(*this, node, Record::Item);
        Int32(f, item.index);
        String(f, item.typeString);
        Int32(f, item.typeIndex);
        Single(f, item.float_1);
        Single(f, item.float_2);
        Floats(f, item.floatArray_1);
        Floats(f, item.floatArray_2);
    }

    void Slot(const NrbfValue* value, Saveable_ItemSlot_v1& slot)
    {
        const std::uint32_t node = ObjectOf(value, Record::ItemSlot);
        Open open(*this, node);
        Fields f(*this, node, Record::ItemSlot);
        String(f, slot.slotKey);
        Int32(f, slot.typeIndex);
        const std::string* name = nullptr;
        const NrbfValue* item = f.Next(name);
        Enter at(*this, *name);
        // Null or missing means an empty slot. The optional is set only for a real item, since
        // Item would reject a null.
        if (item != nullptr && !item->IsNull())
            Item(item, slot.item.emplace());
    }

    void Vape(const NrbfValue* value, Saveable_Vape_v1& vape)
    {
        const std::uint32_t node = ObjectOf(value, Record::Vape);
        // Remains marked while the slots and their items are read, as these are nested records
        // that could refer back to the vape.
        Open open(*this, node);
        Fields f(*this, node, Record::Vape);
        Int32(f, vape.index);
        String(f, vape.name);
        Bool(f, vape.charging);
        List(f, vape.SavedItemSlots, Schema(Record::ItemSlot).name, 1,
             [this](const NrbfValue* v, Saveable_ItemSlot_v1& slot) { Slot(v, slot); });
    }

    // For records made only of strings and numbers. They cannot lead to another record, so the
    // object is not marked as open; a record that gains a list or nested record needs an Open as
    // well.
    template <typename T, typename Read>
    void Simple(const NrbfValue* value, Record record, T& out, Read read)
    {
        const std::uint32_t node = ObjectOf(value, record);
        Fields f(*this, node, record);
        read(f, out);
    }

    // The four lists both versions have, which come first in either schema, so this must run
    // before the other reads on the same Fields.
    template <typename R>
    void Common(Fields& f, R& record)
    {
        List(f, record.player_vapes, Schema(Record::Vape).name, 1,
             [this](const NrbfValue* v, Saveable_Vape_v1& vape) { Vape(v, vape); });
        List(f, record.inventory, Schema(Record::Item).name, 2,
             [this](const NrbfValue* v, std::vector<Saveable_Item_v1>& items) {
                 // Checks each inner list again at depth 1, since the outer class name says
                 // nothing about the object an entry really refers to. No name is entered, so a
                 // message shows two indexes in a row, as in [1][4].
                 ListValue(v, items, Schema(Record::Item).name, 1,
                           [this](const NrbfValue* i, Saveable_Item_v1& item) { Item(i, item); });
             });
        List(f, record.skills, Schema(Record::Skill).name, 1,
             [this](const NrbfValue* v, Saveable_Skill_v1& skill) {
                 Simple(v, Record::Skill, skill, [this](Fields& s, Saveable_Skill_v1& out) {
                     Int32(s, out.level);
                     String(s, out.typeString);
                     Int32(s, out.typeIndex);
                 });
             });
        List(f, record.maps, Schema(Record::MapInfo).name, 1,
             [this](const NrbfValue* v, Saveable_MapInfo_v1& map) {
                 const std::uint32_t node = ObjectOf(v, Record::MapInfo);
                 Open open(*this, node);
                 Fields m(*this, node, Record::MapInfo);
                 String(m, map.key);
                 Bool(m, map.boolean_1);
                 Single(m, map.floatVariable_1);
                 Floats(m, map.floatArray_1);
                 Floats(m, map.floatArray_2);
             });
    }

    // Reads the fields both versions end with, so it has to be the last call on a root's Fields.
    void Base(Fields& f, SaveData& record)
    {
        Version(f, record.version);
        String(f, record.gameversion);
        String(f, record.debugString);
        Bool(f, record.saveSuccessful);
        Bool(f, record.cheated);
    }

    // The class name opens the path, so messages start with it. The root itself is not marked as
    // open: no field accepts a save record, so a reference back to it fails the kind or class
    // check.
    void Root(std::uint32_t node, SaveData_v1& record)
    {
        Enter at(*this, Schema(Record::SaveData_v1).name);
        Fields f(*this, node, Record::SaveData_v1);
        Common(f, record);
        Int32(f, record.player_XP);
        Int32(f, record.player_level);
        Int32(f, record.player_skillPoints);
        Base(f, record);
    }

    // Differs from version 1 by three lists between the common lists and the player numbers, and
    // by six more numbers before the base fields. A field added to the schema needs its read at
    // the same position here.
    void Root(std::uint32_t node, SaveData_v2& record)
    {
        Enter at(*this, Schema(Record::SaveData_v2).name);
        Fields f(*this, node, Record::SaveData_v2);
        Common(f, record);
        List(f, record.collectibles, Schema(Record::Collectibles).name, 1,
             [this](const NrbfValue* v, Saveable_Collectibles_v1& c) {
                 Simple(v, Record::Collectibles, c, [this](Fields& s, Saveable_Collectibles_v1& out) { String(s, out.key); });
             });
        List(f, record.recipes, Schema(Record::Recipes).name, 1,
             [this](const NrbfValue* v, Saveable_Recipes_v1& r) {
                 Simple(v, Record::Recipes, r, [this](Fields& s, Saveable_Recipes_v1& out) { String(s, out.key); });
             });
        List(f, record.itemBonusInfo, Schema(Record::ItemBonusInfo).name, 1,
             [this](const NrbfValue* v, ItemBonusInfo& b) {
                 Simple(v, Record::ItemBonusInfo, b, [this](Fields& s, ItemBonusInfo& out) {
                     // The shop keeps no null kind keys; a null one reads as no kind at all.
                     std::optional<std::string> type;
                     String(s, type);
                     // A missing field ends up the same way as a null one, because String leaves
                     // `type` unset for both.
                     out.type = type.value_or("");
                     Int32(s, out.index);
                     Int32(s, out.discount);
                 });
             });
        Int32(f, record.player_XP);
        Int32(f, record.player_level);
        Int32(f, record.player_skillPoints);
        Int32(f, record.player_coins);
        Int32(f, record.player_pcoins);
        Int32(f, record.xpBoost);
        Double(f, record.nextSpinDate);
        Double(f, record.xpEndDate);
        Double(f, record.nextDiscount);
        Base(f, record);
    }

    const NrbfGraph& graph_;
    // Units left to spend; FromGraph's caller sets the start value, and nothing is ever given
    // back.
    std::size_t budget_;
    // One flag per graph node, set to 1 for as long as an Open for it lives.
    std::vector<std::uint8_t> visiting_;
    std::vector<std::vector<int>> slots_;
    static constexpr std::int8_t Unchecked = -1;
    // For each stream class, the number of the record it was matched to, or Unchecked.
    std::vector<std::int8_t> classRecords_;
    std::array<const pw::NrbfClass*, SaveRecordSchema::RecordCount> schemas_{};
    // Deep enough for the deepest field of the records (root, list, element, ... float array).
    std::array<Segment, 16> path_{};
    // How many path entries are in use. The deepest case is an item in a vape's slot, with six:
    // root, list, index, slot list, index, item field. Enter does not compare this with the 16
    // available, so deeper nesting has to be counted against it.
    std::size_t depth_ = 0;
};

} // namespace

// Returns either a record or an error text. When a read fails, the half-filled record is released
// as the exception unwinds and never reaches the caller. Exceptions other than DecodeError, such
// as a failed allocation, pass through.
SaveRecordResult SaveRecordDecoder::FromGraph(const pw::NrbfGraph& graph, std::size_t budget)
{
    SaveRecordResult result;
    try {
        result.record = GraphDecoder(graph, budget).Run();
    } catch (const DecodeError& error) {
        result.error = error.text;
    }
    return result;
}
