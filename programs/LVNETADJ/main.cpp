// LVNETADJ as a task program on the calculation template.
#include "framework/framework.h"

int main() { return TASKHEAD(); }
