// Calls of the family attribute data by number, layer notes and the second extended layer form, colour rotation, TRNEP2, image records, layer display.
#pragma once

#define Y4DBCAL_CALLS_LAYERDATA(X)
