#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/DataAsset.h"

namespace pw {

// Data assets loaded from content/: one JSON file per asset, whose "class" names the C++ class.
// Folders are resource folders. Loading the same path twice gives the same object.
class Resources final {
public:
    using Factory = std::function<std::shared_ptr<DataAsset>()>;

    static void SetContentRoot(std::string root);
    static const std::string& ContentRoot();

    static bool RegisterClass(const std::string& className, Factory factory);

    // Throws ContentError (naming the file) when the asset is missing, malformed or of another class.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        auto asset = std::dynamic_pointer_cast<T>(LoadAsset(path));
        if (!asset) ThrowWrongClass(path);
        return asset;
    }

    // Every asset of class T (or derived) in the folder and its subfolders, in path order.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<T>> out;
        for (const std::string& path : AssetPathsIn(folder)) {
            if (auto asset = std::dynamic_pointer_cast<T>(LoadAsset(path))) out.push_back(std::move(asset));
        }
        return out;
    }

    static std::vector<std::string> AssetPathsIn(std::string_view folder);
    // Forgets every loaded asset (a fresh run in tests); after-deserialise hooks run again on reload.
    static void UnloadAll();
    // Runs OnBeforeSerialize on every loaded asset, as the runtime does when it stores assets.
    static void SerializeAll();

private:
    static std::shared_ptr<DataAsset> LoadAsset(std::string_view path);
    [[noreturn]] static void ThrowWrongClass(std::string_view path);
};

} // namespace pw

#define PW_REGISTER_ASSET(Class) \
    static const bool Class##_registered = ::pw::Resources::RegisterClass(#Class, [] { return std::make_shared<Class>(); })
