/*
 * Names the keys that KeyListener callbacks receive; Unknown is the zero value.
 */
#pragma once

namespace engine {

enum class KeyCode { Unknown, Backspace, Back, Enter, Escape, Delete, Left, Right, Up, Down, Space, Tab };

}  // namespace engine
