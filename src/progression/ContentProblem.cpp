/*
 * Builds a problem's one-line report, adding the row and column only where they are set.
 */
#include "progression/ContentProblem.h"

#include "engine/core/Log.h"

std::string ContentProblem::Format() const {
    std::string where = (isFile ? "file " : "table ") + table;
    if (row >= 0) where += engine::Str(" row ", row);
    if (!column.empty()) where += " column " + column;
    return where + ": " + text;
}
