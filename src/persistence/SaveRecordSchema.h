#pragma once

#include "platform/storage/NrbfClass.h"

#include <optional>
#include <string>
#include <string_view>

// The names and member types the save format gives the record classes, shared by the encoder and
// the decoder. Member order here is the order the records' fields are written and read.
class SaveRecordSchema final {
public:
    enum class Record {
        SaveDataVersion,
        Item,
        ItemSlot,
        Vape,
        Skill,
        MapInfo,
        Collectibles,
        Recipes,
        ItemBonusInfo,
        SaveData_v1,
        SaveData_v2,
    };
    static constexpr int RecordCount = 11;

    // The library our records are written under. It names the assembly of the original save
    // classes and must never change, or older saves would stop matching.
    static constexpr std::string_view LibraryName = "PuffworksSave, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    static constexpr std::string_view SystemLibraryName =
        "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

    // The class as we write it; members of a record class type refer to library 0.
    static const pw::NrbfClass& Class(Record record);

    // "System.Collections.Generic.List`1[[<element>, <assembly>]]", the standard list's name.
    static std::string ListOf(std::string_view element, std::string_view assembly);
    static std::string ListOf(Record record) { return ListOf(Class(record).name, LibraryName); }
    // The element type name of a list class name (without its assembly), if it is one.
    static std::optional<std::string_view> ListElement(std::string_view listClass);
};
