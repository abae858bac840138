#pragma once

#include "persistence/SaveData_v1.h"
#include "persistence/SaveData_v2.h"
#include "platform/storage/NrbfGraph.h"

// Turns a root record into the object graph the original save classes would form: every list as
// the standard generic list with its capacity, all empty lists of one element type sharing one
// array, equal strings as one shared string, the version as a boxed enum.
class SaveRecordEncoder final {
public:
    static pw::NrbfGraph ToGraph(const SaveData_v1& record);
    static pw::NrbfGraph ToGraph(const SaveData_v2& record);
};
