#pragma once
// "stat.dat" (one FieldSummary per slot) and "updates.dat" (one depletion-reset day per slot), and the
// common existence test of data files.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/field_records.h"
#include "platform/codec.h"

namespace pelvane {

struct Context;

inline constexpr int kFieldSlots = 100;

struct FieldSummary {
    static constexpr std::size_t kSize = 41;

    codec::FixedText<10> FieldId;
    codec::FixedText<13> CropName;
    DayNumber LastUpdateDay = 0;
    std::int16_t Depletion = 0;
    std::int16_t Mad = 0;
    DayNumber NextIrrigationDay = 0;
    DayNumber NextCutDay = 0;
    std::int16_t IrrigationAmount = 0;

    std::array<std::uint8_t, kSize> encode() const;
    static FieldSummary decode(codec::ConstBytes bytes);
};

// Record length of "updates.dat".
inline constexpr std::size_t kDepletionResetDaySize = 4;

// "FIELD" n ".DAT", n without leading zeros.
std::string fieldFileName(int slot);

// Sets ctx.state.FileFound (and returns it): does the data folder hold the name, in any letter case?
bool DataFileExists(Context& ctx, std::string_view name);

// Loads both tables from the files. Returns false when a file could not be read or created, or holds
// a day outside the calendar (a damaged file: nothing is changed on disk); the
// message naming it has then been shown through Messages::fatal.
bool LoadFieldSummaries(Context& ctx);
// Writes one slot of both files. A missing file ends the program with its fixed message.
bool SaveFieldSummary(Context& ctx, int slot);
// The same for several slots, in the order given, with each file opened once; stops at the first
// failure (reported), leaving the later slots as they were.
bool SaveFieldSummaries(Context& ctx, std::span<const int> slots);
// Creates both files with 100 empty records each.
bool CreateFieldSummaries(Context& ctx);
// Rewrites both files whole with the slots 1..count.
bool RewriteFieldSummaries(Context& ctx, int count);

// The whole contents of "stat.dat" and of "updates.dat" holding slots 1..count of the given tables
// (index 0 unused), for a caller that writes them elsewhere first (the slot move).
std::vector<std::uint8_t> FieldSummaryFileBytes(const std::array<FieldSummary, kFieldSlots + 1>& summaries,
                                                int count);
std::vector<std::uint8_t> DepletionResetFileBytes(const std::array<DayNumber, kFieldSlots + 1>& days,
                                                  int count);

}  // namespace pelvane
