#pragma once
// JSON values for tables of fields (design rows, request tables, decoded replies, local files),
// with readers that never throw.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

using Value = nlohmann::json;

// Parses text; on failure returns nullopt and writes one error line naming `source`.
std::optional<Value> parseJson(const std::string& text, const std::string& source);
// Reads and parses a file through the search paths; nullopt (with an error line) on failure.
std::optional<Value> readJsonFile(const std::string& path);
// Compact JSON text; whole numbers are written without a fraction.
std::string toJsonText(const Value& value);

// Defaulted field readers: a missing or mistyped field gives the fallback, and so does a
// number that no 64-bit integer holds (`getInt`, with one error line per field name).
long long getInt(const Value& table, const std::string& key, long long fallback = 0);
double getNumber(const Value& table, const std::string& key, double fallback = 0);
std::string getString(const Value& table, const std::string& key, const std::string& fallback = "");
bool getBool(const Value& table, const std::string& key, bool fallback = false);
const Value& getField(const Value& table, const std::string& key);  // null when absent

}  // namespace engine
