#pragma once
// Start-up of the framework: builds the whole global state of `kx` afresh, in its fixed order,
// loads the design tables and registers the classes reached by name.
namespace kx {

// Makes the common helpers use the Protocol Buffers codec.
inline bool USE_PROTOBUF = false;

void kxInit();

}  // namespace kx
