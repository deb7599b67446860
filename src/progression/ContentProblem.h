#pragma once
// One fault found in the content tables, with where it is: the table, the row
// (its position in the file, counted from 0) and the column.
#include <string>

struct ContentProblem {
    std::string table;   // file name under tables/ without ".json", e.g. "cars"; or a file's path
    int row = -1;        // -1: the table as a whole
    std::string column;  // empty: the row (or table) as a whole
    std::string text;
    bool isFile = false;  // `table` is a content file's path (a track, a model ...), not a table

    // "table cars row 2 column topspeed: equals basespeed (50)"; the row and
    // column parts are left out when they do not apply. A file's problem
    // reads "file tracks/track1.json: ...".
    std::string Format() const;
};
