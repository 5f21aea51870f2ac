#pragma once
// Wire bytes read as the table of a planned message: what the library's own parser accepts,
// with the values it would hold, every field present (its default when absent).
#include <optional>
#include <string_view>

#include "engine/io/Json.h"
#include "engine/proto/MessagePlan.h"

namespace engine::proto {

// Nothing when the bytes are malformed.
std::optional<Value> readMessage(const MessagePlan& plan, std::string_view bytes);

}  // namespace engine::proto
