// puffworks-save: looks inside a save file. `dump` prints it as JSON, `check` says whether the game
// can load it and, if not, why. Both show what the file holds that the game ignores as warnings.

#include "persistence/SaveData_v1.h"
#include "persistence/SaveData_v2.h"
#include "persistence/SaveRecordCodec.h"
#include "platform/storage/NrbfReader.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using nlohmann::ordered_json;

// Goes to standard output for --help and to standard error for a command line main does not match.
// The exit statuses it promises are the return values of Check, Dump and main, so they have to
// change together.
constexpr const char* Usage = R"(Usage: puffworks-save COMMAND FILE

Commands:
  check FILE         say whether the game can load the save FILE, and why not
  dump FILE          print the save's records and fields as JSON
  dump --nrbf FILE   print every record of the encoded stream as JSON (also for saves the game
                     cannot load, as long as the stream itself is well formed)
  --help             show this text

Warnings name what the file holds that the game ignores (such as bytes after the record's end);
they do not stop it loading.

Exit status: 0 when the file is a loadable save (or was dumped), 1 when it is not, 2 on bad usage.
)";

// A string the save leaves out prints as null while an empty one prints as "", so the dump keeps
// the two apart.
ordered_json Text(const std::optional<std::string>& text) { return text ? ordered_json(*text) : ordered_json(nullptr); }

ordered_json Floats(const std::optional<std::vector<float>>& floats)
{
    return floats ? ordered_json(*floats) : ordered_json(nullptr);
}

// nlohmann makes an object of a brace list when each element is a pair that starts with a string,
// and ordered_json prints the keys in the order written here.
ordered_json Item(const Saveable_Item_v1& item)
{
    return {{"index", item.index},          {"typeString", Text(item.typeString)},
            {"typeIndex", item.typeIndex},  {"float_1", item.float_1},
            {"float_2", item.float_2},      {"floatArray_1", Floats(item.floatArray_1)},
            {"floatArray_2", Floats(item.floatArray_2)}};
}

// Starts from an explicit array because a default-constructed JSON value is null: an empty list
// has to print as [].
template <typename T, typename F>
ordered_json List(const std::vector<T>& list, F each)
{
    ordered_json out = ordered_json::array();
    for (const T& element : list)
        out.push_back(each(element));
    return out;
}

// A template, so it takes either record class as long as it has these four members. RecordJson
// calls it right after writing "class", which puts the four lists near the top of both dumps.
template <typename R>
void Common(ordered_json& out, const R& r)
{
    out["player_vapes"] = List(r.player_vapes, [](const Saveable_Vape_v1& v) {
        return ordered_json{{"index", v.index}, {"name", Text(v.name)}, {"charging", v.charging},
                            {"SavedItemSlots", List(v.SavedItemSlots, [](const Saveable_ItemSlot_v1& s) {
                                 // A slot with nothing in it prints "item": null; the item is
                                 // dereferenced only once it is known to be there.
                                 return ordered_json{{"slotKey", Text(s.slotKey)},
                                                     {"typeIndex", s.typeIndex},
                                                     {"item", s.item ? Item(*s.item) : ordered_json(nullptr)}};
                             })}};
    });
    // The inventory is a list of lists, and the nesting is kept: an inner list without items still
    // prints as [] in its place.
    out["inventory"] = List(r.inventory, [](const std::vector<Saveable_Item_v1>& items) { return List(items, Item); });
    out["skills"] = List(r.skills, [](const Saveable_Skill_v1& s) {
        return ordered_json{{"level", s.level}, {"typeString", Text(s.typeString)}, {"typeIndex", s.typeIndex}};
    });
    out["maps"] = List(r.maps, [](const Saveable_MapInfo_v1& m) {
        return ordered_json{{"key", Text(m.key)},
                            {"boolean_1", m.boolean_1},
                            {"floatVariable_1", m.floatVariable_1},
                            {"floatArray_1", Floats(m.floatArray_1)},
                            {"floatArray_2", Floats(m.floatArray_2)}};
    });
}

// Chooses the layout by the object's real class, not by its version field, so a record whose
// version disagrees with its class can still be dumped and shows both. Check is where such a
// mismatch is turned down.
ordered_json RecordJson(const SaveData& record)
{
    ordered_json out;
    if (const auto* v2 = dynamic_cast<const SaveData_v2*>(&record)) {
        out["class"] = "SaveData_v2";
        Common(out, *v2);
        out["collectibles"] = List(v2->collectibles, [](const auto& c) { return ordered_json{{"key", Text(c.key)}}; });
        out["recipes"] = List(v2->recipes, [](const auto& r) { return ordered_json{{"key", Text(r.key)}}; });
        out["itemBonusInfo"] = List(v2->itemBonusInfo, [](const ItemBonusInfo& b) {
            return ordered_json{{"type", b.type}, {"index", b.index}, {"discount", b.discount}};
        });
        out["player_XP"] = v2->player_XP;
        out["player_level"] = v2->player_level;
        out["player_skillPoints"] = v2->player_skillPoints;
        out["player_coins"] = v2->player_coins;
        out["player_pcoins"] = v2->player_pcoins;
        out["xpBoost"] = v2->xpBoost;
        out["nextSpinDate"] = v2->nextSpinDate;
        out["xpEndDate"] = v2->xpEndDate;
        out["nextDiscount"] = v2->nextDiscount;
    } else {
        // The reference form of the cast throws std::bad_cast for a record of neither class, so a
        // new record class needs its own branch above.
        const auto& v1 = dynamic_cast<const SaveData_v1&>(record);
        out["class"] = "SaveData_v1";
        Common(out, v1);
        out["player_XP"] = v1.player_XP;
        out["player_level"] = v1.player_level;
        out["player_skillPoints"] = v1.player_skillPoints;
    }
    // Printed as a number, so a version the enum has no name for still shows.
    out["version"] = static_cast<int>(record.version);
    out["gameversion"] = Text(record.gameversion);
    out["debugString"] = Text(record.debugString);
    out["saveSuccessful"] = record.saveSuccessful;
    out["cheated"] = record.cheated;
    return out;
}

// Every node of the stream in one flat list; references name the stream's object ids, so shared
// and deeply nested objects print once, in constant stack depth.
ordered_json GraphJson(const pw::NrbfGraph& graph)
{
    // Turns one stored value into JSON without following it any deeper: a referenced object comes
    // out as its id alone. That is what keeps cycles from looping and the stack flat.
    auto value = [&graph](const pw::NrbfValue& v) -> ordered_json {
        switch (v.kind) {
        case pw::NrbfValue::Kind::Null: return nullptr;
        // One value stands for a whole run of nulls and prints as one entry, so an array's
        // "entries" can be fewer than its "length".
        case pw::NrbfValue::Kind::Nulls: return {{"nulls", v.bits}};
        case pw::NrbfValue::Kind::Reference: {
            const pw::NrbfNode& target = graph.Node(v.Node());
            // Strings are written in place of the reference because the loop over the nodes below
            // leaves them out; a {"ref": id} to one would lead nowhere in the output.
            if (target.kind == pw::NrbfNode::Kind::String)
                return graph.Text(target);
            return {{"ref", target.id}};
        }
        case pw::NrbfValue::Kind::Primitive: break;
        }
        // These conditions ask whether the value is of that type, not whether it is true or
        // nonzero: a stored false or 0 is returned as such.
        if (const auto b = v.AsBoolean())
            return *b;
        if (const auto i = v.AsInt32())
            return *i;
        if (const auto f = v.AsSingle())
            return *f;
        if (const auto d = v.AsDouble())
            return *d;
        // A decimal's text sits in a node of its own, so it has to be caught before the fallback
        // below, which would print the value's bits instead.
        if (v.primitive == pw::NrbfPrimitive::Decimal)
            return {{std::string(pw::NrbfPrimitiveName(v.primitive)), graph.Text(graph.Node(v.Node()))}};
        // The remaining primitive types print under their type's name with the raw bits, not
        // converted to a readable value.
        return {{std::string(pw::NrbfPrimitiveName(v.primitive)), v.bits}};
    };
    ordered_json libraries = ordered_json::array();
    for (std::size_t l = 0; l < graph.LibraryCount(); ++l)
        libraries.push_back(graph.Library(static_cast<std::int32_t>(l)));
    ordered_json objects = ordered_json::array();
    for (std::uint32_t n = 0; n < graph.NodeCount(); ++n) {
        const pw::NrbfNode& node = graph.Node(n);
        if (node.kind == pw::NrbfNode::Kind::String)
            continue;
        // This id is what a "ref" elsewhere in the output names.
        ordered_json object = {{"id", node.id}, {"offset", node.offset}};
        if (node.kind == pw::NrbfNode::Kind::Object) {
            const pw::NrbfClass& cls = graph.Class(node.type);
            object["class"] = cls.name;
            // A negative library index means the class names no library.
            object["library"] = cls.library >= 0 ? ordered_json(graph.Library(cls.library)) : ordered_json(nullptr);
            ordered_json members = ordered_json::object();
            const auto values = graph.Values(node);
            // Values and member names run in parallel: value m belongs to name m, so the graph
            // must hold one value per member name.
            for (std::size_t m = 0; m < values.size(); ++m)
                members[cls.memberNames[m]] = value(values[m]);
            object["members"] = std::move(members);
        } else {
            // The label is the element type for a primitive array, else the element class's name,
            // else the name of the general binary type when there is no class name. For these
            // other arrays node.type indexes the type infos, whereas for objects it indexes the
            // classes.
            object["array"] = node.kind == pw::NrbfNode::Kind::PrimitiveArray
                                  ? std::string(pw::NrbfPrimitiveName(node.primitive))
                                  : graph.TypeInfo(node.type).className.empty()
                                        ? std::string(pw::NrbfBinaryTypeName(graph.TypeInfo(node.type).binaryType))
                                        : graph.TypeInfo(node.type).className;
            object["length"] = node.length;
            ordered_json entries = ordered_json::array();
            for (const pw::NrbfValue& entry : graph.Values(node))
                entries.push_back(value(entry));
            object["entries"] = std::move(entries);
        }
        objects.push_back(std::move(object));
    }
    return {{"root", graph.Node(graph.Root()).id}, {"libraries", libraries}, {"objects", objects}};
}

// Replaces whatever bytes held. An empty file counts as read and gives no bytes, which leaves the
// verdict to the decoder.
bool ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "puffworks-save: cannot read " << path << ": " << std::strerror(errno) << "\n";
        return false;
    }
    // Stream buffer iterators take each byte as it is; formatted reading would skip the bytes that
    // look like whitespace.
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// The caller picks the stream: Dump sends warnings to standard error so that standard output stays
// pure JSON, while Check prints them as part of its answer.
void Warn(std::ostream& out, const std::string& path, const std::vector<std::string>& warnings)
{
    for (const std::string& warning : warnings)
        out << path << ": warning: " << warning << "\n";
}

// By default dump throws on a string that is not valid UTF-8, which a damaged save may hold; with
// replace, the bad bytes become replacement characters and the rest still prints. Floats that are
// not finite come out as null.
void Print(const ordered_json& json)
{
    std::cout << json.dump(2, ' ', false, ordered_json::error_handler_t::replace) << "\n";
}

// With nrbf set it stops at the stream's own records and never builds a save record, so it needs
// less of the file to be right. Either way the warnings come before the verdict, so they show for
// a failed file too.
int Dump(const std::string& path, bool nrbf)
{
    std::vector<std::uint8_t> bytes;
    if (!ReadFile(path, bytes))
        return 1;
    if (nrbf) {
        const pw::NrbfReadResult read = pw::NrbfReader::Read(bytes);
        Warn(std::cerr, path, read.warnings);
        if (!read) {
            std::cerr << path << " cannot be loaded: " << read.error << "\n";
            return 1;
        }
        Print(GraphJson(*read.graph));
        return 0;
    }
    const SaveRecordResult decoded = SaveRecordCodec::Decode(bytes);
    Warn(std::cerr, path, decoded.warnings);
    if (!decoded) {
        std::cerr << path << " cannot be loaded: " << decoded.error << "\n";
        return 1;
    }
    Print(RecordJson(*decoded.record));
    return 0;
}

// Counts across all the inner lists: lists of 3, 0 and 2 items give 5.
std::size_t Items(const std::vector<std::vector<Saveable_Item_v1>>& inventory)
{
    std::size_t count = 0;
    for (const auto& list : inventory)
        count += list.size();
    return count;
}

// The same decisions the save manager takes when it loads a record.
int Check(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    if (!ReadFile(path, bytes))
        return 1;
    const SaveRecordResult decoded = SaveRecordCodec::Decode(bytes);
    Warn(std::cout, path, decoded.warnings);
    if (!decoded) {
        std::cout << path << " cannot be loaded: " << decoded.error << "\n";
        return 1;
    }
    const SaveData& record = *decoded.record;
    const auto* v2 = dynamic_cast<const SaveData_v2*>(&record);
    const auto* v1 = dynamic_cast<const SaveData_v1*>(&record);
    // Whatever is not a v2 record is named v1 here, and v1 is dereferenced below only when v2 is
    // null.
    const char* cls = v2 != nullptr ? "SaveData_v2" : "SaveData_v1";
    const int version = static_cast<int>(record.version);
    // Comes before the version tests, so an incompletely written save is reported as corrupted
    // whatever version it carries.
    if (!record.saveSuccessful) {
        std::cout << path << " is corrupted: the save says it was not written completely (saveSuccessful is false); "
                  << "the game would start from an empty state\n";
        return 1;
    }
    // Has to precede the next test, which would also catch an unset version but with the wrong
    // explanation.
    if (record.version == SaveDataVersion::unasigned) {
        std::cout << path << " cannot be loaded: its version is not set (0)\n";
        return 1;
    }
    if (record.version != SaveDataVersion::v1 && record.version != SaveDataVersion::v2) {
        std::cout << path << " holds a " << cls << " marked version " << version
                  << ", which the game does not restore: it would start from an empty state\n";
        return 1;
    }
    // Only versions v1 and v2 get this far, so comparing two yes/no answers is enough. A v2 class
    // marked v1 gives false against true and is refused; a v1 class marked v1 gives false against
    // false and passes.
    if ((record.version == SaveDataVersion::v2) != (v2 != nullptr)) {
        std::cout << path << " cannot be loaded: the record is a " << cls << " but says version " << version << "\n";
        return 1;
    }
    std::cout << path << " can be loaded: " << cls << ", version " << version;
    if (record.gameversion)
        std::cout << ", written by game version " << *record.gameversion;
    const std::size_t vapes = v2 != nullptr ? v2->player_vapes.size() : v1->player_vapes.size();
    const std::size_t items = Items(v2 != nullptr ? v2->inventory : v1->inventory);
    std::cout << ", " << vapes << " vapes, " << items << " inventory items\n";
    return 0;
}

} // namespace

// Each form is matched by its exact number of arguments. With two, the second is always taken as
// the file name; --nrbf counts as an option only when a file follows it.
int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << Usage;
        return 0;
    }
    if (args.size() == 2 && args[0] == "check")
        return Check(args[1]);
    if (args.size() == 2 && args[0] == "dump")
        return Dump(args[1], false);
    if (args.size() == 3 && args[0] == "dump" && args[1] == "--nrbf")
        return Dump(args[2], true);
    std::cerr << Usage;
    return 2;
}
