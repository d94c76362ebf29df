// Module DB_SRV: the work drawing of the figure is libs/coordarea's.
#pragma once

#include "coordarea/work_drawing.h"

namespace cashfig1 {

using coordarea::CUR_ZUBAN_GET;
using coordarea::DB_LINE_PUT2;
using coordarea::DB_MOJ_PUT2;
using coordarea::DB_MRK_PUT2;
using coordarea::DEFO_LAYER_SET;
using coordarea::DEFO_VFNO_SET;
using coordarea::LIN_ATR_GET;
using coordarea::MOJ_ATR_GET;
using coordarea::MRK_ATR_GET;
using coordarea::WT_DB_CLOSE;
using coordarea::WT_DB_DEL;
using coordarea::WT_DB_OPEN;
using coordarea::WT_DB_WRITES_OK;
using coordarea::ZHY_HENKAN;

}  // namespace cashfig1
