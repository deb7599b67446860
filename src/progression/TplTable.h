#pragma once
// The shape shared by the content tables: the rows in authored order, and the
// names of the sheet they were imported from (carried, never read).
#include <string>
#include <vector>

template <class Row>
struct TplTable {
    std::string SheetName;
    std::string WorksheetName;
    std::vector<Row> dataArray;
};
