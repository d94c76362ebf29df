// Owner of a precompiled header for libraries: no code of its own.
