#pragma once

#include <string>

namespace pw {

class ContentReader;

// Shared game data that the runtime loads once from content/ and keeps for the whole run. Assets are
// held by shared_ptr; "the same asset" means the same pointer.
class DataAsset {
public:
    DataAsset() = default;
    virtual ~DataAsset() = default;

    // The file stem, as authors name the asset.
    const std::string& AssetName() const { return assetName_; }
    // Path under content/ without ".json", e.g. "Items/Mods/Mod_Starter"; empty for assets made at run time.
    const std::string& AssetPath() const { return assetPath_; }
    void SetAssetName(std::string name) { assetName_ = std::move(name); }

    // Fills the editor-set fields from the asset's file.
    virtual void Read(const ContentReader&) {}
    // Lifecycle hooks, in the order the runtime calls them while loading: after load, then enabled.
    virtual void OnAfterDeserialize() {}
    virtual void OnEnable() {}
    // Called before the runtime would write the asset back (at quit), so run-only flags never persist.
    virtual void OnBeforeSerialize() {}
    // Called by a screen that starts with the asset, so it can get ready for that screen (resolve
    // what it refers to, reset what a run changed). A screen's loader calls it through this base, so
    // the loader needs to know no asset class above it.
    virtual void Warmup() {}

    // Marks the asset to stay loaded when no screen references it.
    void SetDontUnload(bool keep) { dontUnload_ = keep; }
    bool DontUnload() const { return dontUnload_; }

protected:
    DataAsset(const DataAsset&) = default;
    DataAsset& operator=(const DataAsset&) = default;

private:
    friend class Resources;
    std::string assetName_;
    std::string assetPath_;
    bool dontUnload_ = false;
};

} // namespace pw
