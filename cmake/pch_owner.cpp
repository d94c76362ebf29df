// Owner of a precompiled header (cmake/Suite.cmake): a bare main, runs
// nothing.
int main() { return 0; }
