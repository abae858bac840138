#include "modes/Data_Map.h"

#include "platform/runtime/ContentReader.h"

void Data_Map::Read(const pw::ContentReader& reader) {
    // The kind is the asset's class, so the type is not read from the file.
    reader.Read("key", key);
    reader.Read("mapTitle", mapTitle);
    reader.Read("unlocked", unlocked);
    reader.Read("lvlUnlock", lvlUnlock);
    reader.Read("sceneID", sceneID);
    reader.Read("mapIcon", mapIcon);
    reader.Read("color_camBackground", color_camBackground);
}
