// The converter's assembly: the driver table of the core (core/drivers.h)
// filled from each format folder's registration header. The table is a
// constant that the core's look-up names, so no driver can be left out of
// a link.
#include "core/drivers.h"

#include <iterator>

#include "dxfin/register.h"
#include "dxfout/register.h"
#include "tuf/register.h"

namespace cnvrtr {

namespace {

constexpr Driver kTable[] = {tuf::kReaderDriver, tuf::kWriterDriver, dxfin::kReaderDriver, dxfout::kWriterDriver};

// Every {format, direction} has its driver at its slot.
constexpr bool slots_hold() {
  for (size_t i = 0; i < std::size(kTable); ++i)
    if (driver_slot(kTable[i].format, kTable[i].direction) != i) return false;
  return std::size(kTable) == driver_slot(Format::dxf, Direction::out) + 1;
}
static_assert(slots_hold(), "the driver table is ordered by driver_slot and complete");

}  // namespace

const Driver& driver(Format format, Direction direction) { return kTable[driver_slot(format, direction)]; }

std::span<const Driver> drivers() { return kTable; }

}  // namespace cnvrtr
