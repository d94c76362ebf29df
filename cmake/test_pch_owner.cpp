// Owner of the tests' precompiled header: a bare main, runs no test.
int main() { return 0; }
