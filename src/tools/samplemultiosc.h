// The multi-oscillator sets of the sample installation, so the chart window's MO1 and MO2
// buttons show panels at once.
#pragma once

namespace tools {

// Stores the two sets in the per-user values ($LUMO_REGISTRY_DIR) when they are not there yet.
void writeSampleMultiOscSets();

} // namespace tools
