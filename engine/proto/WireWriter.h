#pragma once
// Tables written as the wire bytes of a planned message, the same bytes as the library's own
// serialisation of the message that the table describes.
#include <string>

#include "engine/io/Json.h"
#include "engine/proto/MessagePlan.h"

namespace engine::proto {

// `table` is an object or null. Unknown keys are logged and skipped, values that a field cannot
// take are logged (one line per key) and left out.
std::string writeMessage(const MessagePlan& plan, const Value& table);

}  // namespace engine::proto
