#include "core/status_files.h"

#include <vector>

#include "core/context.h"
#include "platform/record_file.h"

namespace pelvane {
namespace {

constexpr const char* kStatFile = "stat.dat";
constexpr const char* kUpdatesFile = "updates.dat";

std::array<std::uint8_t, kDepletionResetDaySize> encodeResetDay(DayNumber day) {
    std::array<std::uint8_t, kDepletionResetDaySize> b{};
    codec::putI32(b, 0, day);
    return b;
}

// A status file that cannot be used leaves the program nothing safe to do.
bool fileFailure(Context& ctx, const std::string& why) {
    ctx.messages.fatal(why + " The program must end.", "Fatal Error");
    return false;
}

bool damagedDay(Context& ctx, const char* name, std::int64_t record) {
    return fileFailure(ctx, std::string("The file ") + name + " is damaged: record " +
                                std::to_string(record) +
                                " holds a day outside the calendar (years 1 to 9999).");
}

bool writeWhole(Context& ctx, const char* name, const std::vector<std::uint8_t>& bytes) {
    Status s = ctx.folder().writeAtomically(name, bytes);
    return s ? true : fileFailure(ctx, s.error());
}

}  // namespace

std::array<std::uint8_t, FieldSummary::kSize> FieldSummary::encode() const {
    std::array<std::uint8_t, kSize> b{};
    FieldId.put(b, 0);
    CropName.put(b, 10);
    codec::putI32(b, 23, LastUpdateDay);
    codec::putI16(b, 27, Depletion);
    codec::putI16(b, 29, Mad);
    codec::putI32(b, 31, NextIrrigationDay);
    codec::putI32(b, 35, NextCutDay);
    codec::putI16(b, 39, IrrigationAmount);
    return b;
}

FieldSummary FieldSummary::decode(codec::ConstBytes b) {
    FieldSummary s;
    s.FieldId = codec::FixedText<10>::get(b, 0);
    s.CropName = codec::FixedText<13>::get(b, 10);
    s.LastUpdateDay = codec::getI32(b, 23);
    s.Depletion = codec::getI16(b, 27);
    s.Mad = codec::getI16(b, 29);
    s.NextIrrigationDay = codec::getI32(b, 31);
    s.NextCutDay = codec::getI32(b, 35);
    s.IrrigationAmount = codec::getI16(b, 39);
    return s;
}

std::string fieldFileName(int slot) {
    return "FIELD" + std::to_string(slot) + ".DAT";
}

bool DataFileExists(Context& ctx, std::string_view name) {
    ctx.state.FileFound = ctx.folder().exists(name);
    return ctx.state.FileFound;
}

bool LoadFieldSummaries(Context& ctx) {
    auto& st = ctx.state;
    std::int64_t n = 0;
    {
        auto stat = RecordFile::open(ctx.folder(), kStatFile, FieldSummary::kSize);
        if (!stat) return fileFailure(ctx, stat.error());
        // Slots past 100 have no place in the table.
        n = std::min<std::int64_t>(stat->recordCount(), kFieldSlots);
        for (std::int64_t i = 1; i <= n; ++i) {
            auto rec = stat->read(i);
            if (!rec) return fileFailure(ctx, rec.error());
            st.FieldSummaries[i] = FieldSummary::decode(*rec);
            const FieldSummary& f = st.FieldSummaries[i];
            if (!IsStoredDay(f.LastUpdateDay) || !IsStoredDay(f.NextIrrigationDay) ||
                !IsStoredDay(f.NextCutDay))
                return damagedDay(ctx, kStatFile, i);
        }
    }
    bool existed = DataFileExists(ctx, "UPDATES.DAT");
    auto updates = RecordFile::open(ctx.folder(), kUpdatesFile, kDepletionResetDaySize);
    if (!updates) return fileFailure(ctx, updates.error());
    for (std::int64_t i = 1; i <= n; ++i) {
        if (existed) {
            auto rec = updates->read(i);
            if (!rec) return fileFailure(ctx, rec.error());
            st.DepletionResetDays[i] = codec::getI32(*rec, 0);
            if (!IsStoredDay(st.DepletionResetDays[i])) return damagedDay(ctx, kUpdatesFile, i);
        } else {
            st.DepletionResetDays[i] = 0;
            Status w = updates->write(i, encodeResetDay(0));
            if (!w) return fileFailure(ctx, w.error());
        }
    }
    return true;
}

bool SaveFieldSummary(Context& ctx, int slot) {
    const int slots[] = {slot};
    return SaveFieldSummaries(ctx, slots);
}

bool SaveFieldSummaries(Context& ctx, std::span<const int> slots) {
    // Each file is opened once, and the open itself tells whether it is there.
    const DataFolder folder = ctx.folder();
    bool missing = false;
    auto stat = RecordFile::openExisting(folder, kStatFile, FieldSummary::kSize, missing);
    ctx.state.FileFound = !missing;
    if (missing) {
        ctx.messages.fatal("Need to create stat.dat - exiting system.");
        return false;
    }
    auto updates = RecordFile::openExisting(folder, kUpdatesFile, kDepletionResetDaySize, missing);
    ctx.state.FileFound = !missing;
    if (missing) {
        ctx.messages.fatal("Need to create updates.dat - exiting system.");
        return false;
    }
    auto fail = [&](const std::string& why) {
        ctx.messages.show(why + " The field's status was not saved.", "File Error");
        return false;
    };
    for (const int slot : slots) {
        // The table has 100 slots; a 101st field must not reach past it into memory or the files.
        if (slot < 1 || slot > kFieldSlots)
            return fail("Field slot " + std::to_string(slot) + " is outside the field table (1 to 100).");
        if (!stat) return fail(stat.error());
        if (Status w = stat->write(slot, ctx.state.FieldSummaries[slot].encode()); !w) return fail(w.error());
        if (!updates) return fail(updates.error());
        if (Status w = updates->write(slot, encodeResetDay(ctx.state.DepletionResetDays[slot])); !w)
            return fail(w.error());
    }
    return true;
}

bool CreateFieldSummaries(Context& ctx) {
    auto& st = ctx.state;
    for (int i = 1; i <= kFieldSlots; ++i) {
        st.FieldSummaries[i].LastUpdateDay = 0;
        st.DepletionResetDays[i] = 0;
    }
    return RewriteFieldSummaries(ctx, kFieldSlots);
}

std::vector<std::uint8_t> FieldSummaryFileBytes(const std::array<FieldSummary, kFieldSlots + 1>& summaries,
                                                int count) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(std::size_t(count) * FieldSummary::kSize);
    for (int i = 1; i <= count && i <= kFieldSlots; ++i) {
        auto rec = summaries[i].encode();
        bytes.insert(bytes.end(), rec.begin(), rec.end());
    }
    return bytes;
}

std::vector<std::uint8_t> DepletionResetFileBytes(const std::array<DayNumber, kFieldSlots + 1>& days,
                                                  int count) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(std::size_t(count) * kDepletionResetDaySize);
    for (int i = 1; i <= count && i <= kFieldSlots; ++i) {
        auto rec = encodeResetDay(days[i]);
        bytes.insert(bytes.end(), rec.begin(), rec.end());
    }
    return bytes;
}

bool RewriteFieldSummaries(Context& ctx, int count) {
    return writeWhole(ctx, kStatFile, FieldSummaryFileBytes(ctx.state.FieldSummaries, count)) &&
           writeWhole(ctx, kUpdatesFile, DepletionResetFileBytes(ctx.state.DepletionResetDays, count));
}

}  // namespace pelvane
