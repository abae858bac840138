/*
 * Appends markers to a save record's trace, creating it when absent.
 */
#include "persistence/SaveData.h"

void SaveData::ReportAction(std::string_view action)
{
    std::string& trace = debugString ? *debugString : debugString.emplace();
    trace += action;
    trace += "; ";
}
