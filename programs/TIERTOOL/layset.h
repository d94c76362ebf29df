// Register (save the marked layers as a layer-set) and call (load layers of
// a layer-set into the open drawing), operations 4 and 5 of the edit menu.
// Each build has its own pair: the current build chooses layer-set files in
// the file dialogs, the older product's build keeps them as entries of the
// drawing cabinet.
#pragma once

extern "C" {

void LAY_SAVE_MAIN(void);
void LAY_LOAD_MAIN(void);

}  // extern "C"
