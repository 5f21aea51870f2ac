/*
 * Writes an object's values to the info log as one line.
 */
#include "kxcore/kxclass.h"

#include "engine/io/Log.h"

namespace kx {
namespace {

std::string sayLine(const std::string& className, const std::vector<engine::Value>& args) {
  std::string line = className + " say:";
  for (const auto& arg : args) {
    line += '\t';
    // A string goes in as its bare text, any other value as JSON text.
    line += arg.is_string() ? arg.get<std::string>() : engine::toJsonText(arg);
  }
  return line;
}

}  // namespace

void kxclass::say(const std::vector<engine::Value>& args) const { engine::Log::info(sayLine(className_, args)); }

}  // namespace kx
