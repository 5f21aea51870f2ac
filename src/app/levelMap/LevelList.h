#pragma once
// The level list of message 1002 as the game holds it (`missionsData`), with the day it was
// read: the server gives every level its fights and sweeps anew each day, so a list read on an
// earlier day shows counts the server no longer keeps.
#include "engine/io/Json.h"

namespace kx {

// Notes that the held list was read now.
void levelListRead();
// True when the held list was read on a day before today's (whole days of the clock).
bool levelListFromAnEarlierDay();
// Takes the fight and sweep counts of a 1002 reply's `missions` into the held records of the
// same `missionId`, in place (screens keep pointers to them), and notes the list as read now.
void takeLevelCounts(const engine::Value& missions);

}  // namespace kx
