// Owner of a precompiled header for executables: a bare main.
int main() { return 0; }
