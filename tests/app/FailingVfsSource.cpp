// The storage tests' failing SQLite file layer, compiled into the app tests for the content
// tool's checks on a full disk.
#include "tests/Classes/Module/FailingVfs.cpp"
