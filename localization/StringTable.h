#pragma once
// StringTable: one parsed string table in the game's XML format,
//
//   <settings>
//     <string id="Trashcan">Just a trash can. Empty, of course.</string>
//   </settings>
//
// and the lookup of an entry by key. The key reaches the XPath query only as a bound variable
// ($id), never as part of the query text, so a key holding quotes or brackets is just a key
// that no entry has. Loading replaces the whole table; a table that cannot be read or parsed is
// left empty (every lookup misses) after one error line naming the resource.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pugi {
class xml_document;
class xpath_query;
class xpath_variable_set;
}  // namespace pugi

namespace cellbreak::localization {

class StringTable {
public:
    StringTable();
    ~StringTable();
    StringTable(const StringTable&) = delete;
    StringTable& operator=(const StringTable&) = delete;

    // Loads the text resource at path (without extension) and parses it; false, an error line
    // and an empty table when the resource is missing or not a table.
    bool LoadResource(const std::string& path);
    // Parses text as a table; source names it in the error line. False and an empty table on
    // a parse error.
    bool Parse(std::string_view text, std::string_view source);
    // Drops every entry.
    void Clear();
    // The text of the first <string> under <settings> whose id equals key; nullopt when none.
    std::optional<std::string> Find(std::string_view key) const;
    // Number of <string> entries (tests and diagnostics).
    int Count() const;

private:
    std::unique_ptr<pugi::xml_document> _document;
    std::unique_ptr<pugi::xpath_variable_set> _variables;
    std::unique_ptr<pugi::xpath_query> _byId;
};

}  // namespace cellbreak::localization
