#pragma once
// Global state that every test of a program starts from afresh, whatever its fixture: each
// program registers the resets of the globals its area touches, and the test main runs them
// all before each test, so no test sees what one before it in the same process left behind.
namespace testsupport {

using Reset = void (*)();

// Runs `reset` before every test of the program; returns true, to initialise a static with.
bool resetBeforeEachTest(Reset reset);

}  // namespace testsupport
