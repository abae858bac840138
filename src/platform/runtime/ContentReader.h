#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/DataError.h"
#include "platform/runtime/MathTypes.h"
#include "platform/runtime/SpriteRef.h"

namespace pw {

class DataAsset;

// A fault in a content file; the text names the file and the key.
class ContentError : public DataError {
public:
    explicit ContentError(const std::string& what) : DataError(what) {}
};

// Reads one JSON object of a content file into typed fields. Missing keys keep the field's default;
// a key of the wrong type, or a key that nobody reads (a typo), is an error naming file and key.
class ContentReader final {
public:
    ContentReader(const nlohmann::json& node, std::string file, std::string keyPath = "");
    ~ContentReader();
    ContentReader(ContentReader&&) noexcept;
    ContentReader(const ContentReader&) = delete;
    ContentReader& operator=(const ContentReader&) = delete;

    const std::string& File() const { return file_; }
    bool Has(std::string_view key) const;

    void Read(std::string_view key, int& out) const;
    void Read(std::string_view key, float& out) const;
    void Read(std::string_view key, double& out) const;
    void Read(std::string_view key, bool& out) const;
    void Read(std::string_view key, std::string& out) const;
    void Read(std::string_view key, Vector2& out) const;
    void Read(std::string_view key, Vector3& out) const;
    void Read(std::string_view key, Color& out) const;
    void Read(std::string_view key, SpriteRef& out) const;
    void Read(std::string_view key, std::vector<int>& out) const;
    void Read(std::string_view key, std::vector<float>& out) const;
    void Read(std::string_view key, std::vector<std::string>& out) const;
    void Read(std::string_view key, std::vector<SpriteRef>& out) const;

    // Enumerations are written by value name; `names[i]` is the name of value i.
    template <class E>
    void ReadEnum(std::string_view key, E& out, std::span<const std::string_view> names) const {
        int value = static_cast<int>(out);
        if (ReadEnumValue(key, value, names)) out = static_cast<E>(value);
    }
    template <class E>
    void ReadEnumList(std::string_view key, std::vector<E>& out, std::span<const std::string_view> names) const {
        std::vector<int> values;
        if (!ReadEnumValues(key, values, names)) return;
        out.clear();
        for (int v : values) out.push_back(static_cast<E>(v));
    }

    // A reference to another asset, by its path under content/ (without ".json").
    template <class T>
    void ReadAsset(std::string_view key, std::shared_ptr<T>& out) const;

    // Nested records: an object, or an array of objects. Missing keys give nothing.
    bool ReadChild(std::string_view key, const std::function<void(const ContentReader&)>& read) const;
    void ReadArray(std::string_view key, const std::function<void(const ContentReader&)>& read) const;

    [[noreturn]] void Fail(std::string_view key, std::string_view message) const;
    // Throws for keys of this object that no Read touched.
    void CheckAllKeysRead(std::span<const std::string_view> ignored = {}) const;

private:
    const nlohmann::json* Find(std::string_view key) const;
    int EnumValue(const nlohmann::json& j, std::string_view key, std::span<const std::string_view> names) const;
    bool ReadEnumValue(std::string_view key, int& value, std::span<const std::string_view> names) const;
    bool ReadEnumValues(std::string_view key, std::vector<int>& values, std::span<const std::string_view> names) const;
    std::string AssetPathAt(std::string_view key) const;
    std::string Where(std::string_view key) const;

    const nlohmann::json* node_;
    std::string file_;
    std::string keyPath_;
    mutable std::set<std::string, std::less<>> read_;
};

} // namespace pw

#include "platform/runtime/Resources.h"

namespace pw {

template <class T>
void ContentReader::ReadAsset(std::string_view key, std::shared_ptr<T>& out) const {
    const std::string path = AssetPathAt(key);
    if (path.empty()) return;
    try {
        out = Resources::Load<T>(path);
    } catch (const ContentError& e) {
        Fail(key, e.what());
    }
}

} // namespace pw
