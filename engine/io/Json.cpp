/*
 * Wraps nlohmann JSON with parsing that reports failure through an empty optional, compact output,
 * and typed field readers that fall back on a mismatch. The readers go through getField, which
 * turns a missing key or a table that is no object into a shared null value, so they need no
 * checks of their own.
 */
#include "engine/io/Json.h"

#include <cmath>
#include <limits>
#include <mutex>
#include <set>

#include "engine/io/FileUtils.h"
#include "engine/io/Log.h"

namespace engine {

std::optional<Value> parseJson(const std::string& text, const std::string& source) {
  // With exceptions switched off, a syntax error comes back as a discarded value.
  Value value = Value::parse(text, nullptr, false);
  if (value.is_discarded()) {
    Log::error("cannot decode JSON: " + source);
    return std::nullopt;
  }
  return value;
}

std::optional<Value> readJsonFile(const std::string& path) {
  auto text = FileUtils::instance().getStringFromFile(path);
  if (!text) return std::nullopt;
  return parseJson(*text, path);
}

namespace {
// nlohmann writes a double 3.0 as "3.0"; our files want whole numbers without a fraction.
Value normalised(const Value& value) {
  if (value.is_number_float()) {
    double d = value.get<double>();
    // Below 9.0e15, which lies under 2^53, a whole double converts to an integer exactly. 3.0
    // becomes 3, while 2.5, infinities and larger values stay doubles.
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15) return static_cast<long long>(d);
    return value;
  }
  if (value.is_array()) {
    Value out = Value::array();
    for (const auto& item : value) out.push_back(normalised(item));
    return out;
  }
  if (value.is_object()) {
    Value out = Value::object();
    for (auto it = value.begin(); it != value.end(); ++it) out[it.key()] = normalised(it.value());
    return out;
  }
  return value;
}
}  // namespace

std::string toJsonText(const Value& value) {
  // -1 puts the text on one line, false leaves non-ASCII characters unescaped, and the replace
  // handler substitutes invalid UTF-8 where the default would throw.
  return normalised(value).dump(-1, ' ', false, Value::error_handler_t::replace);
}

// The result refers into the table or to the static null, so it must not outlive the table or the
// removal of that field.
const Value& getField(const Value& table, const std::string& key) {
  static const Value null;
  if (!table.is_object()) return null;
  auto it = table.find(key);
  return it == table.end() ? null : *it;
}

namespace {
// A number that no 64-bit integer holds is refused like a mistyped field, with one error line
// per field name.
long long outOfRange(const std::string& key, const Value& v, long long fallback) {
  static std::mutex mutex;
  static std::set<std::string> logged;
  std::lock_guard<std::mutex> lock(mutex);
  // insert reports true only for a name not seen before. The lock covers the set and the logging,
  // so threads do not race on either.
  if (logged.insert(key).second) {
    Log::error("getInt: " + key + " = " + v.dump() + " is out of the integer range; read as " +
               std::to_string(fallback));
  }
  return fallback;
}
}  // namespace

long long getInt(const Value& table, const std::string& key, long long fallback) {
  const Value& v = getField(table, key);
  // Must come before the signed test, because is_number_integer is also true for unsigned values.
  // 9223372036854775808 is one above the signed maximum and gives the fallback.
  if (v.is_number_unsigned()) {
    const auto u = v.get<unsigned long long>();
    if (u > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return outOfRange(key, v, fallback);
    return static_cast<long long>(u);
  }
  if (v.is_number_integer()) return v.get<long long>();
  if (v.is_number_float()) {
    // The range test is written as a negation so that NaN, which fails both comparisons, is
    // refused too.
    const double d = v.get<double>();
    // [-2^63, 2^63): the doubles that convert to a long long.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) return outOfRange(key, v, fallback);
    // The fraction is cut towards zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<long long>(d);
  }
  if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
  return fallback;
}

double getNumber(const Value& table, const std::string& key, double fallback) {
  const Value& v = getField(table, key);
  // Booleans are not numbers here and give the fallback, whereas getInt reads them as 1 or 0.
  return v.is_number() ? v.get<double>() : fallback;
}

std::string getString(const Value& table, const std::string& key, const std::string& fallback) {
  const Value& v = getField(table, key);
  if (v.is_string()) return v.get<std::string>();
  // A whole number is accepted as text, 42 as "42"; floats and booleans give the fallback.
  if (v.is_number_integer()) return std::to_string(v.get<long long>());
  return fallback;
}

bool getBool(const Value& table, const std::string& key, bool fallback) {
  const Value& v = getField(table, key);
  if (v.is_boolean()) return v.get<bool>();
  // A nonzero number is true. Strings are not interpreted, so "true" in quotes gives the fallback.
  if (v.is_number()) return v.get<double>() != 0;
  return fallback;
}

}  // namespace engine
