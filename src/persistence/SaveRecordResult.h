#pragma once

#include "persistence/SaveData.h"

#include <memory>
#include <string>

// A decoded root record (a SaveData_v1 or a SaveData_v2), or why the bytes hold none.
struct SaveRecordResult final {
    std::shared_ptr<SaveData> record;
    std::string error;

    explicit operator bool() const { return record != nullptr; }
};
