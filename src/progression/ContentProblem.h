#pragma once
// One fault found in the content tables, with where it is: the table, the row
// (its position in the file, counted from 0) and the column.
#include <string>

struct ContentProblem {
    std::string table;   // file name under tables/ without ".json", e.g. "cars"
    int row = -1;        // -1: the table as a whole
    std::string column;  // empty: the row (or table) as a whole
    std::string text;

    // "table cars row 2 column topspeed: equals basespeed (50)"; the row and
    // column parts are left out when they do not apply.
    std::string Format() const;
};
