// "stat.dat", "updates.dat" and the slot-move journal on arbitrary bytes, in a scratch folder beside
// four field files (some of them folders) and the station file, through the start-up path: nothing may
// crash; a finished move leaves no journal and no temporary file and never makes two field files of one;
// a loaded table holds at most 100 fields, only days of the calendar, and every used slot's field file;
// and the table saved again reads back record for record.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/slot_move.h"
#include "core/startup.h"
#include "core/status_files.h"
#include "fuzz_support.h"

using namespace pelvane;
namespace fs = std::filesystem;

namespace {

const fs::path& scratch() {
    static const fuzz::ScratchFolder dir("pelvane-fuzz-");
    return dir.path();
}

void put(const std::string& name, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(scratch() / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    for (const auto& e : fs::directory_iterator(scratch())) fs::remove_all(e.path());
    // Two lengths cut the rest into "stat.dat", "updates.dat" and the journal (when any is left); the
    // low bits of the fourth byte put folders in the place of field files.
    std::size_t statLength = std::size_t(data[0] | (data[1] << 8)), updatesLength = data[2] * 4u;
    const unsigned folders = data[3];
    data += 4;
    size -= 4;
    statLength = std::min(statLength, size);
    updatesLength = std::min(updatesLength, size - statLength);
    put("stat.dat", data, statLength);
    put("updates.dat", data + statLength, updatesLength);
    const std::size_t rest = size - statLength - updatesLength;
    if (rest > 0) put("slotmove.jnl", data + statLength + updatesLength, rest);
    fs::copy_file(fs::path(PELVANE_SOURCE_DATA_DIR) / "weathdef.dat", scratch() / "weathdef.dat");
    for (int slot = 1; slot <= 4; ++slot) {
        const std::string body = "field " + std::to_string(slot);
        if (folders & (1u << (slot - 1))) {
            fs::create_directory(scratch() / ("field" + std::to_string(slot) + ".dat"));
            continue;
        }
        put("field" + std::to_string(slot) + ".dat", reinterpret_cast<const std::uint8_t*>(body.data()),
            body.size());
    }

    Context& ctx = fuzz::fuzzContext();
    ctx.state.DataFolder = scratch().string() + "/";
    if (FinishSlotMove(ctx)) {
        std::multiset<std::string> bodies;
        for (const auto& e : fs::directory_iterator(scratch())) {
            const std::string name = e.path().filename().string();
            if (name == "slotmove.jnl" || name.ends_with(".mov")) std::abort();
            if (name.starts_with("field") && e.is_regular_file()) {
                std::ifstream in(e.path(), std::ios::binary);
                bodies.insert(std::string(std::istreambuf_iterator<char>(in), {}));
            }
        }
        for (const auto& b : bodies)
            if (bodies.count(b) > 1) std::abort();
    } else if (!fs::exists(scratch() / "slotmove.jnl")) {
        std::abort();  // a move that stopped keeps its journal
    }

    // Start-up: the table is loaded, and slots whose field file is missing go in one move.
    auto& st = ctx.state;
    if (!InitializeProgramData(ctx)) return 0;
    if (st.FieldCount < 0 || st.FieldCount > kFieldSlots) std::abort();
    for (int i = 1; i <= kFieldSlots; ++i) {
        const FieldSummary& f = st.FieldSummaries[i];
        if (!IsStoredDay(f.LastUpdateDay) || !IsStoredDay(f.NextIrrigationDay) ||
            !IsStoredDay(f.NextCutDay) || !IsStoredDay(st.DepletionResetDays[i]))
            std::abort();
        if (f.LastUpdateDay > 0 && !ctx.folder().exists(fieldFileName(i))) std::abort();
    }

    // Every record saved again reads back as it was.
    const auto summaries = st.FieldSummaries;
    const auto resets = st.DepletionResetDays;
    std::vector<int> slots;
    for (int i = 1; i <= kFieldSlots; ++i) slots.push_back(i);
    if (!SaveFieldSummaries(ctx, slots)) return 0;
    st.FieldSummaries.fill(FieldSummary{});
    st.DepletionResetDays.fill(0);
    if (!LoadFieldSummaries(ctx)) std::abort();
    for (int i = 1; i <= kFieldSlots; ++i)
        if (st.FieldSummaries[i].encode() != summaries[i].encode() || st.DepletionResetDays[i] != resets[i])
            std::abort();
    return 0;
}
