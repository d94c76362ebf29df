// AREATABL started by its parent task.
#include "framework/framework.h"

int main() { return TASKHEAD(); }
