/*
 * Holds one XML document and answers lookups through an XPath query that the constructor compiles
 * for reuse. LoadResource fetches a text and hands it to Parse, which builds a separate document
 * and installs it only after it has parsed and shown a <settings> root. Each failure ends in
 * Clear, so nothing of an earlier table survives a failed load. _document always points to a
 * document, if an empty one, so Find and Count need no null check.
 */
#include "localization/StringTable.h"

#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace cellbreak::localization {

StringTable::StringTable()
    : _document(std::make_unique<pugi::xml_document>()),
      _variables(std::make_unique<pugi::xpath_variable_set>()) {
    // The variable has to be declared before the query is compiled, as pugixml rejects a query
    // that names an unknown variable.
    _variables->add("id", pugi::xpath_type_string);
    // Compiled once; the key is bound to $id before each evaluation.
    _byId = std::make_unique<pugi::xpath_query>("/settings/string[@id = $id][1]", _variables.get());
}

// Defined here because the header only forward-declares the pugi types, and unique_ptr needs them
// complete to delete them.
StringTable::~StringTable() = default;

bool StringTable::LoadResource(const std::string& path) {
    auto asset = engine::Resources::LoadText(path);
    if (!asset) {
        // Resources has logged the missing path; say what it means for the texts.
        engine::Log::Error("Localization: string table '" + path +
                           "' is missing; texts keep their own words");
        Clear();
        return false;
    }
    return Parse(asset->text, path);
}

bool StringTable::Parse(std::string_view text, std::string_view source) {
    auto fresh = std::make_unique<pugi::xml_document>();
    // load_buffer works on its own copy, so text need not outlive this call.
    pugi::xml_parse_result result = fresh->load_buffer(text.data(), text.size());
    if (!result) {
        engine::Log::Error("Localization: string table '" + std::string(source) +
                           "' does not parse at offset " + std::to_string(result.offset) + ": " +
                           result.description());
        Clear();
        return false;
    }
    if (!fresh->child("settings")) {
        engine::Log::Error("Localization: string table '" + std::string(source) +
                           "' has no <settings> root; no entries are used");
        Clear();
        return false;
    }
    _document = std::move(fresh);
    return true;
}

void StringTable::Clear() {
    _document = std::make_unique<pugi::xml_document>();
}

std::optional<std::string> StringTable::Find(std::string_view key) const {
    // Although Find is const, it rebinds the shared $id, so lookups on one table must not run at
    // the same time.
    _variables->set("id", std::string(key).c_str());
    pugi::xpath_node hit = _byId->evaluate_node(*_document);
    if (!hit) return std::nullopt;
    // An entry without text yields "" here and so counts as found, unlike a missing key.
    return std::string(hit.node().text().get());
}

int StringTable::Count() const {
    int n = 0;
    for (auto s = _document->child("settings").child("string"); s; s = s.next_sibling("string"))
        ++n;
    return n;
}

}  // namespace cellbreak::localization
