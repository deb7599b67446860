/*
 * Turns JSON text into typed tables, collecting faults in a list instead of stopping at them. Load
 * takes the text from files and ReadText from memory; both parse it and hand the result to
 * ReadRows, which makes one Row per array element. Each row describes its own columns: its
 * Fields() calls a ColumnReader with a name and a target, and the reader fills the target or
 * records a problem. Shipped keeps one loaded set for the process and logs its problems.
 */
#include "progression/TemplateLoader.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/store/Json.h"

namespace {

// The visitor a row's Fields() receives: reads each column out of the row
// object on its own, so that one bad cell is reported with its column and
// leaves the others read.
class ColumnReader {
public:
    // Holds references to the row and the problem list, so both must outlive the reader; ReadRows
    // makes a new one for each row.
    ColumnReader(const engine::JsonValue& row, const char* table, int index, std::vector<ContentProblem>& problems)
        : m_row(row), m_table(table), m_index(index), m_problems(problems) {}

    template <class T>
    void operator()(std::string_view name, T& value) {
        // Noted before the column is looked up, so that m_columns lists what the row class
        // declares, whether or not the cell is present or readable. A missing cell leaves the
        // value as the row's constructor set it.
        m_columns.emplace_back(name);
        if (!m_row.Has(name)) {
            Report(std::string(name), "missing");
            return;
        }
        const engine::JsonResult read = engine::Json::Read(m_row.Get(name), value);
        if (!read) Report(std::string(name), Trimmed(read.error));
    }

    // Members the row class does not declare: most likely a misspelt column,
    // whose value would otherwise be silently lost.
    void ReportUnknownColumns() {
        // Has to run after Fields() has visited the columns; before that m_columns is empty and
        // each member would be reported as unknown.
        for (const std::string& key : m_row.Keys()) {
            if (std::find(m_columns.begin(), m_columns.end(), key) == m_columns.end()) {
                Report(key, "unknown column");
            }
        }
    }

private:
    void Report(std::string column, std::string text) {
        m_problems.push_back({m_table, m_index, std::move(column), std::move(text)});
    }

    // The reader names the cell "the document"; the column already says where.
    static std::string Trimmed(const std::string& error) {
        constexpr std::string_view PREFIX = "the document: ";
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test: "the document: bad cell" becomes "bad cell", and a text without the prefix
        // passes unchanged.
        return error.rfind(PREFIX, 0) == 0 ? error.substr(PREFIX.size()) : error;
    }

    const engine::JsonValue& m_row;
    const char* m_table;
    int m_index;
    std::vector<ContentProblem>& m_problems;
    std::vector<std::string> m_columns;
};

// Declared ahead because both readers below call it before its definition.
template <class Row>
void ReadRows(const char* table, const engine::JsonValue& document, TplTable<Row>& out,
              std::vector<ContentProblem>& problems);

template <class Row>
void ReadTable(const std::string& folder, const char* table, TplTable<Row>& out,
               std::vector<ContentProblem>& problems) {
    engine::JsonValue document;
    const engine::JsonResult parsed = engine::Json::ReadFile(TemplateLoader::TablePath(folder, table), document);
    if (!parsed) {
        // Row -1 with an empty column marks a fault of the table as a whole. The output table is
        // left as it was, which for Load means empty.
        problems.push_back({table, -1, "", parsed.error});
        return;
    }
    ReadRows(table, document, out, problems);
}

template <class Row>
void ReadTableText(const char* table, std::string_view text, TplTable<Row>& out,
                   std::vector<ContentProblem>& problems) {
    engine::JsonValue document;
    if (const engine::JsonResult parsed = engine::JsonValue::Parse(text, document); !parsed) {
        problems.push_back({table, -1, "", parsed.error});
        return;
    }
    ReadRows(table, document, out, problems);
}

template <class Row>
void ReadRows(const char* table, const engine::JsonValue& document, TplTable<Row>& out,
              std::vector<ContentProblem>& problems) {
    if (!document.IsArray()) {
        problems.push_back({table, -1, "", engine::Str("expected an array of rows, found ", document.TypeName())});
        return;
    }
    out.dataArray.reserve(document.Size());
    for (std::size_t i = 0; i < document.Size(); ++i) {
        // The reader below refers to this local, so it has to stay alive until the unknown columns
        // have been reported.
        const engine::JsonValue cell = document[i];
        const int index = static_cast<int>(i);
        Row row;
        if (cell.IsObject()) {
            ColumnReader reader(cell, table, index, problems);
            row.Fields(reader);
            reader.ReportUnknownColumns();
        } else {
            problems.push_back({table, index, "", engine::Str("expected a row object, found ", cell.TypeName())});
        }
        // Added even when the element was no object, to keep positions fixed. For an array of
        // object, number, object, row 1 holds only defaults and the third element is still row 2.
        out.dataArray.push_back(std::move(row));
    }
}

}  // namespace

std::string TemplateLoader::TablePath(const std::string& contentFolder, const std::string& table) {
    return contentFolder + "/tables/" + table + ".json";
}

TemplateTables TemplateLoader::Load(const std::string& contentFolder, std::vector<ContentProblem>& problems) {
    // The tables are read independently, so a fault in one does not keep the next from loading;
    // the order here only decides the order of the problems.
    TemplateTables tables;
    ReadTable(contentFolder, CARS, tables.carTpls, problems);
    ReadTable(contentFolder, LEVELS, tables.levelTpls, problems);
    ReadTable(contentFolder, MISSIONS, tables.missionTpls, problems);
    ReadTable(contentFolder, MISSION_CONFIGS, tables.missionConfigTpls, problems);
    ReadTable(contentFolder, CAR_PREFABS, tables.carPrefabTpls, problems);
    return tables;
}

void TemplateLoader::ReadText(const std::string& table, std::string_view text, TemplateTables& tables,
                              std::vector<ContentProblem>& problems) {
    // The name is compared as text and must match exactly. Rows are appended to what the table
    // already holds, so reading the same table twice into one set doubles its rows.
    if (table == CARS) return ReadTableText(CARS, text, tables.carTpls, problems);
    if (table == LEVELS) return ReadTableText(LEVELS, text, tables.levelTpls, problems);
    if (table == MISSIONS) return ReadTableText(MISSIONS, text, tables.missionTpls, problems);
    if (table == MISSION_CONFIGS) return ReadTableText(MISSION_CONFIGS, text, tables.missionConfigTpls, problems);
    if (table == CAR_PREFABS) return ReadTableText(CAR_PREFABS, text, tables.carPrefabTpls, problems);
    problems.push_back({table, -1, "", "no such table"});
}

const TemplateTables& TemplateLoader::Shipped() {
    // The initialiser of a local static runs once, even if threads arrive together. The content
    // root is therefore taken at the first call, and changing it later does not affect these
    // tables.
    static const TemplateTables tables = [] {
        std::vector<ContentProblem> problems;
        TemplateTables loaded = Load(engine::Resources::ContentRoot(), problems);
        for (const ContentProblem& p : problems) engine::Log::Error(p.Format());
        return loaded;
    }();
    return tables;
}
