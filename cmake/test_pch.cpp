// Owner of the tests' precompiled header; runs no test.
int main() { return 0; }
