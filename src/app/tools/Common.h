#pragma once
// Free helpers shared across the game: text splitters, the map-node decoder, the task-list
// file, time texts, combat stats and parity.
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/tools/CollisionRect.h"
#include "engine/io/Json.h"

namespace kx {

using engine::Value;

// A number, or a text that is wholly a finite number (spaces around allowed); none otherwise.
std::optional<double> toNumber(const Value& value);
std::optional<double> toNumber(std::string_view text);
inline std::optional<double> toNumber(const std::string& text) { return toNumber(std::string_view(text)); }
inline std::optional<double> toNumber(const char* text) { return toNumber(std::string_view(text)); }

// Appends the pieces of `text` split at every "_" to `list` (empty pieces kept).
void findStringForTab(std::string_view text, std::vector<std::string>& list);

// The decoded name of a stage-layout placeholder: label, kind, row, move pattern, bullet
// pattern (as texts, further pieces kept), and a deep copy of the design row when found.
struct MapNodeRecord {
  std::vector<std::string> pieces;
  std::optional<Value> data;

  // Piece n counted from 1; empty text past the end.
  const std::string& piece(size_t n) const;
};

// Decodes a placeholder name; kind 1 to 5 picks "monster", "item", "gold", "boss_little" or
// "boss_big", the third piece the row by position. A bad kind or row gives no `data`.
MapNodeRecord findNodeData(std::string_view name);

// Splits at the first occurrence of `pattern` (a literal text): the part before and the part
// after; without a match the whole text and none.
std::pair<std::string, std::optional<std::string>> getString(std::string_view text, std::string_view pattern);
// A table's field is read with engine::getString; this keeps such a call inside `kx` from
// quietly converting the table to text.
template <typename T>
  requires std::same_as<std::remove_cvref_t<T>, Value>
void getString(T&& table, std::string_view key) = delete;
// Splits at every occurrence of `pattern`, empty pieces kept; no occurrence gives an empty list.
std::vector<std::string> getString2(std::string_view text, std::string_view pattern);
// Splits at every `separator`, empty pieces kept; no separator gives the whole text as one piece.
std::vector<std::string> getString3(std::string_view text, char separator);

// The task-list file of the account whose list is held ("data.txt" of the writable folder
// before any account is known). `writeToDoc` replaces it whole (atomically) and on failure logs
// the system's message and gives false; `readFromDoc` gives its text, empty when it is absent.
bool writeToDoc(const std::string& text);
std::string readFromDoc();

// The task-list entry of a chain whose last task `lastTaskId` has been claimed: its id negated,
// which names no task, so the chain stays known as finished.
long long finishedChainMark(long long lastTaskId);

// The task-list load: an absent, unreadable or broken file is (re)written with the current
// `curMissonID`; otherwise its entries become `curMissonID`, dropping malformed entries, id 0,
// ids the "task" table lacks (finished marks are checked by their last task) and repeated ids,
// and adding the first task of every chain that no entry names. Then appends to `RenWuTab`, in
// the task table's order, the row of every entry.
void loadTaskList();
// Loads the task list of the account `userId` once its player record is known, from its own
// file. An account without one takes over the device's "data.txt" when there is one; otherwise
// it starts from the chain heads, unless no account held the list before (progress made before
// the first login stays). `RenWuTab` is built anew.
void loadAccountTaskList(long long userId);
// Writes `curMissonID` whole to the task-list file.
bool saveTaskList();

// "hh:mm:ss" for a number of seconds (number or numeric text; fraction dropped; at least two
// digits a part, hours unbounded).
std::string getTimeStr(const Value& seconds);

// The stat record of the hero (kind 1) or pet (kind 2) with that id (row position) at that
// level: level, preAttack, preHp, attack, hp (the level after), addAtk, addHp and, for the
// hero, preSpeed. None for another kind or a missing row.
std::optional<Value> getAttack(long long id, long long level, long long kind);
// Stores attack, hp and power at that level into `actorData` (kind 1) or `petData` (kind 2).
void zhandouli(long long id, long long level, long long kind);

// True for an even whole number, 0 included; false for odd numbers and fractions.
bool isEven(double n);

}  // namespace kx
