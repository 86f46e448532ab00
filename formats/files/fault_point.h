#pragma once
// The places where a run changes the working folder: before and after each
// write, rename and removal of its tables, its result, its journal and its
// undo record. The crash tests hook in here to kill the process at each of
// them in turn and check that the next run mends the folder. Only the tests
// set a hook; no program, option or environment variable does, so in the
// programs every point is a null check.
namespace velmora::fault {

using Hook = void (*)(const char* point);

// Sets the hook (null: none), for the tests.
void SetHook(Hook hook);

// The run is at `point` (a short name, for the tests' messages).
void Point(const char* point);

}  // namespace velmora::fault
