#pragma once

#include "persistence/SaveData.h"

#include <memory>
#include <string>
#include <vector>

// A decoded root record (a SaveData_v1 or a SaveData_v2), or why the bytes hold none.
struct SaveRecordResult final {
    std::shared_ptr<SaveData> record;
    std::string error;
    // What the bytes held beyond the record, which loading ignores but a reader of logs should
    // hear of; one line each.
    std::vector<std::string> warnings = {};

    explicit operator bool() const { return record != nullptr; }
};
