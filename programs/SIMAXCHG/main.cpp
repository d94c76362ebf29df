// SIMAXCHG: the SIMA exchange command, on the command template.
#include "framework/framework.h"
#include "simaxchg.h"

int main() {
  const int code = TASKHEAD();
  return code != 0 ? code : simaxchg::command_result();
}
