/*
 * Turns one JSON object into typed fields and reports bad input as a ContentError that names the
 * file and the dotted key path. The typed readers look their key up through Find, which also
 * records it in read_. An absent key leaves the caller's value alone, and a wrong type ends in
 * Fail. Nested objects get a child reader with a longer key path, and once its callback returns,
 * CheckAllKeysRead compares the object's keys with the recorded ones. That check therefore has to
 * run after the reads, and the JSON must outlive the reader, which holds only a pointer to it.
 */
#include "platform/runtime/ContentReader.h"

#include <nlohmann/json.hpp>

namespace pw {
namespace {

using Json = nlohmann::json;

const char* TypeName(const Json& j) { return j.type_name(); }

} // namespace

ContentReader::ContentReader(const Json& node, std::string file, std::string keyPath)
    : node_(&node), file_(std::move(file)), keyPath_(std::move(keyPath)) {
    // An empty key path marks the root object, so the message then speaks of the file itself.
    if (!node.is_object()) throw ContentError(file_ + ": " + (keyPath_.empty() ? "the file" : keyPath_) + " must be an object");
}

ContentReader::~ContentReader() = default;
ContentReader::ContentReader(ContentReader&&) noexcept = default;

// Builds the location part of a message: file "a.json", key path "slots[2]" and key "count" give
// a.json: key 'slots[2].count'.
std::string ContentReader::Where(std::string_view key) const {
    std::string where = file_ + ": key '";
    if (!keyPath_.empty()) where += keyPath_ + ".";
    where += std::string(key) + "'";
    return where;
}

void ContentReader::Fail(std::string_view key, std::string_view message) const {
    throw ContentError(Where(key) + ": " + std::string(message));
}

// Does not mark the key as read, so a key that is only tested here still fails CheckAllKeysRead.
bool ContentReader::Has(std::string_view key) const { return node_->contains(key); }

const Json* ContentReader::Find(std::string_view key) const {
    const auto it = node_->find(key);
    if (it == node_->end()) return nullptr;
    // Recorded before the null test: a key written as null counts as read, yet the typed readers
    // treat it like an absent one and keep the default.
    read_.insert(std::string(key));
    return it->is_null() ? nullptr : &*it;
}

void ContentReader::Read(std::string_view key, int& out) const {
    const Json* j = Find(key);
    if (!j) return;
    // A number with a fraction part fails here, even 3.0, because the JSON library stores it as a
    // float.
    if (!j->is_number_integer()) Fail(key, std::string("expected an integer, found ") + TypeName(*j));
    const auto value = j->get<long long>();
    // Compared while still wide, so 3000000000 is reported instead of being narrowed to some other
    // int.
    if (value < INT32_MIN || value > INT32_MAX) Fail(key, "integer out of range: " + std::to_string(value));
    out = static_cast<int>(value);
}

void ContentReader::Read(std::string_view key, float& out) const {
    // Seeded with the current value, so an absent key hands the same float back; float to double
    // and back loses nothing.
    double value = out;
    Read(key, value);
    out = static_cast<float>(value);
}

void ContentReader::Read(std::string_view key, double& out) const {
    const Json* j = Find(key);
    if (!j) return;
    // Integers pass as well, so 3 is read as 3.0.
    if (!j->is_number()) Fail(key, std::string("expected a number, found ") + TypeName(*j));
    out = j->get<double>();
}

void ContentReader::Read(std::string_view key, bool& out) const {
    const Json* j = Find(key);
    if (!j) return;
    if (!j->is_boolean()) Fail(key, std::string("expected true or false, found ") + TypeName(*j));
    out = j->get<bool>();
}

void ContentReader::Read(std::string_view key, std::string& out) const {
    const Json* j = Find(key);
    if (!j) return;
    if (!j->is_string()) Fail(key, std::string("expected a string, found ") + TypeName(*j));
    out = j->get<std::string>();
}

void ContentReader::Read(std::string_view key, SpriteRef& out) const { Read(key, out.path); }

namespace {

// Demands exactly N numbers and returns them as a whole, so a bad entry throws before the caller's
// vector or colour has changed.
template <std::size_t N>
std::array<float, N> Floats(const ContentReader& r, std::string_view key, const Json& j) {
    if (!j.is_array() || j.size() != N) r.Fail(key, "expected an array of " + std::to_string(N) + " numbers");
    std::array<float, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        if (!j[i].is_number()) r.Fail(key, "entry " + std::to_string(i) + " is not a number");
        out[i] = j[i].get<float>();
    }
    return out;
}

} // namespace

void ContentReader::Read(std::string_view key, Vector2& out) const {
    if (const Json* j = Find(key)) {
        const auto v = Floats<2>(*this, key, *j);
        out = {v[0], v[1]};
    }
}

void ContentReader::Read(std::string_view key, Vector3& out) const {
    if (const Json* j = Find(key)) {
        const auto v = Floats<3>(*this, key, *j);
        out = {v[0], v[1], v[2]};
    }
}

void ContentReader::Read(std::string_view key, Color& out) const {
    if (const Json* j = Find(key)) {
        const auto v = Floats<4>(*this, key, *j);
        out = {v[0], v[1], v[2], v[3]};
    }
}

namespace {

// Shared body of the list readers. An absent key keeps the old list, while an empty array replaces
// it with an empty one.
template <class T, class Check>
void ReadList(const ContentReader& r, std::string_view key, const Json* j, std::vector<T>& out, Check isType,
              const char* what) {
    if (!j) return;
    if (!j->is_array()) r.Fail(key, std::string("expected an array of ") + what);
    // Filled aside and moved over at the end, so a failure at entry 5 leaves the caller's list as
    // it was.
    std::vector<T> values;
    values.reserve(j->size());
    for (std::size_t i = 0; i < j->size(); ++i) {
        if (!isType((*j)[i])) r.Fail(key, "entry " + std::to_string(i) + " is not " + what);
        values.push_back((*j)[i].template get<T>());
    }
    out = std::move(values);
}

} // namespace

void ContentReader::Read(std::string_view key, std::vector<int>& out) const {
    ReadList(*this, key, Find(key), out, [](const Json& e) { return e.is_number_integer(); }, "integers");
}

void ContentReader::Read(std::string_view key, std::vector<float>& out) const {
    ReadList(*this, key, Find(key), out, [](const Json& e) { return e.is_number(); }, "numbers");
}

void ContentReader::Read(std::string_view key, std::vector<std::string>& out) const {
    ReadList(*this, key, Find(key), out, [](const Json& e) { return e.is_string(); }, "strings");
}

void ContentReader::Read(std::string_view key, std::vector<SpriteRef>& out) const {
    std::vector<std::string> paths;
    Read(key, paths);
    // An absent key and an empty array both leave paths empty; Has tells them apart, so only the
    // absent key keeps the default list.
    if (!Has(key)) return;
    out.clear();
    for (auto& p : paths) out.push_back(SpriteRef{std::move(p)});
}

// Maps a name to its index in names, or accepts the index itself. With names A, B, C, both "C" and
// 2 give 2, while 3 and "D" fail.
int ContentReader::EnumValue(const Json& j, std::string_view key, std::span<const std::string_view> names) const {
    if (j.is_string()) {
        const std::string name = j.get<std::string>();
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == name) return static_cast<int>(i);
        }
        std::string known;
        for (auto n : names) known += (known.empty() ? "" : ", ") + std::string(n);
        Fail(key, "unknown value '" + name + "' (known: " + known + ")");
    }
    if (j.is_number_integer()) {
        const auto v = j.get<long long>();
        if (v < 0 || v >= static_cast<long long>(names.size())) Fail(key, "value out of range: " + std::to_string(v));
        return static_cast<int>(v);
    }
    Fail(key, std::string("expected a value name, found ") + TypeName(j));
}

bool ContentReader::ReadEnumValue(std::string_view key, int& value, std::span<const std::string_view> names) const {
    const Json* j = Find(key);
    if (!j) return false;
    value = EnumValue(*j, key, names);
    return true;
}

bool ContentReader::ReadEnumValues(std::string_view key, std::vector<int>& values,
                                   std::span<const std::string_view> names) const {
    const Json* j = Find(key);
    if (!j) return false;
    if (!j->is_array()) Fail(key, "expected an array of value names");
    // Filled in place, so a bad entry leaves it half built; ReadEnumList passes a temporary and
    // its caller's list stays intact.
    values.clear();
    for (std::size_t i = 0; i < j->size(); ++i) {
        // The index goes into the key, so the message points at the entry, such as modes[1].
        values.push_back(EnumValue((*j)[i], std::string(key) + "[" + std::to_string(i) + "]", names));
    }
    return true;
}

// Gives an empty string for an absent key, which ReadAsset takes as nothing to load.
std::string ContentReader::AssetPathAt(std::string_view key) const {
    std::string path;
    Read(key, path);
    return path;
}

// Returns false without calling read when the key is absent or null. Otherwise the callback must
// read each key the object holds, or the check after it throws.
bool ContentReader::ReadChild(std::string_view key, const std::function<void(const ContentReader&)>& read) const {
    const Json* j = Find(key);
    if (!j) return false;
    ContentReader child(*j, file_, keyPath_.empty() ? std::string(key) : keyPath_ + "." + std::string(key));
    read(child);
    child.CheckAllKeysRead();
    return true;
}

void ContentReader::ReadArray(std::string_view key, const std::function<void(const ContentReader&)>& read) const {
    const Json* j = Find(key);
    if (!j) return;
    if (!j->is_array()) Fail(key, "expected an array of objects");
    const std::string base = keyPath_.empty() ? std::string(key) : keyPath_ + "." + std::string(key);
    for (std::size_t i = 0; i < j->size(); ++i) {
        // Each element has its own reader and so its own set of read keys; a key read in element 0
        // does not excuse it in element 1.
        ContentReader child((*j)[i], file_, base + "[" + std::to_string(i) + "]");
        read(child);
        child.CheckAllKeysRead();
    }
}

// ReadChild and ReadArray call this for nested objects; the code that makes the root reader has to
// call it itself, after its last read. Keys listed in ignored may stay unread.
void ContentReader::CheckAllKeysRead(std::span<const std::string_view> ignored) const {
    for (const auto& [key, value] : node_->items()) {
        if (read_.count(key)) continue;
        bool skip = false;
        for (auto i : ignored) skip = skip || i == key;
        if (!skip) Fail(key, "unknown key (misspelt, or not a field of this asset)");
    }
}

} // namespace pw
