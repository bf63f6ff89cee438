#pragma once
// "stat.dat" (one FieldSummary per slot) and "updates.dat" (one depletion-reset day per slot), and the
// common existence test of data files.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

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

// Loads both tables from the files. Returns false when a file could not be read or created; the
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

// Takes slot out of the table: every later slot up to lastUsedSlot moves down by one (its two records,
// its field file, renamed, and its last run's MadExceededDay and DriedOutDay), lastUsedSlot is emptied,
// and both files are rewritten with recordsToWrite records. FieldCount is left to the caller. Returns
// false when a file could not be moved or written (a message has been shown).
bool RemoveSlot(Context& ctx, int slot, int lastUsedSlot, int recordsToWrite);

}  // namespace pelvane
