// A module with a thread-local block of its own, given out on first use by
// the C library's allocator, as loaded graphics drivers have.
extern "C" {
thread_local char moduleBlock[40];

char* ModuleBlock() { return moduleBlock; }
}
