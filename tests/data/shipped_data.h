#pragma once
// A context whose data folder is the source tree's data/ folder: the files Pelvane ships, read through
// the program's own readers. Nothing here writes to that folder.

#include <string>

#include "support/fakes.h"

#ifndef PELVANE_SOURCE_DATA_DIR
#error "PELVANE_SOURCE_DATA_DIR must name the source tree's data folder"
#endif

namespace pelvane::test {

struct ShippedData {
    TestContext t;
    Context& ctx = t.ctx;
    ProgramState& st = t.ctx.state;

    ShippedData() { st.DataFolder = std::string(PELVANE_SOURCE_DATA_DIR) + "/"; }
};

}  // namespace pelvane::test
