#pragma once
// Field files: creating, opening, reading and writing the file of one field slot (layout: see
// core/field_records.h).
//
// A field file is opened into a byte image (FieldFile). The readers decode the image; the writers
// change it; close() commits a changed image atomically (the old file stays whole when that fails, and
// the failure is reported). A typical season run:
//
//     auto file = OpenFieldFile(ctx, ctx.state.CurrentField);   // nothing, message shown, when missing
//     if (!file) return;
//     SoilProfile soil;
//     FieldLists lists;                                          // every list in the empty form
//     DayNumber baseDay = firstDay - 1;
//     if (!ReadFieldFile(ctx, *file, baseDay, soil, ctx.state.FieldDays, lists)) return;  // damaged
//     lists.LeachingList.startAfter(baseDay);                    // the run's own output lists
//     lists.LayerHistory.startAfter(baseDay);
//     ... simulate, appending to FieldDays (element k = baseDay + k) and to the two output lists ...
//     lists.clearInputs();                                       // keep the stored input lists
//     WriteFieldFile(ctx, *file, baseDay + 1, soil, ctx.state.FieldDays, lists);
//     file->close();
//
// Dated lists: entries are in ascending order of Day with at most one entry a day. A list is
// "supplied" to a writer when its caller wants it stored; a list that is not supplied is kept as the
// file holds it. The readers give every list that has entries as supplied and every empty list in the
// empty form (no entries, not supplied), so a list read and handed back unchanged stores what it held.
//
// The deleting flags (DeletingLists: told by the caller, or the program state's DeletingRain,
// DeletingIrrigation and DeletingCut) make a writer store that list empty when it is not supplied; the
// writers never change the flags.
//
// Every function that finds the file missing or damaged, or cannot store a change, shows a message
// naming the file (title "FIELD:  " and the name), changes nothing and returns false (or nothing). No
// writer stores a file the readers would refuse as damaged: a day outside the calendar, a value that is
// not a number or beyond any soil or crop.

#include <array>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/field_records.h"
#include "platform/data_folder.h"

namespace pelvane {

struct Context;
struct ProgramState;
class Messages;

// A dated list as the readers give it and the writers take it.
template <class Entry>
struct DatedList {
    std::vector<Entry> entries;
    // For a writer: store entries (an empty supplied list is stored empty) instead of keeping the
    // file's list.
    bool supplied = false;

    // The empty form: no entries, not supplied.
    void clear() {
        entries.clear();
        supplied = false;
    }
    void replaceWith(std::vector<Entry> e) {
        entries = std::move(e);
        supplied = true;
    }
};

// LeachingList and LayerHistory, which a season run rebuilds from a day on. Supplied to a writer, the
// stored entries dated on or before keepThrough stay (up to the first later one) and entries, all dated
// after keepThrough, follow them. A list as a reader gives it (keepThrough = kKeepNothing) replaces the
// stored list whole.
template <class Entry>
struct MergeList : DatedList<Entry> {
    static constexpr DayNumber kKeepNothing = std::numeric_limits<DayNumber>::min();
    DayNumber keepThrough = kKeepNothing;

    // Supplied, empty, keeping the stored entries up to day: the run then appends its own.
    void startAfter(DayNumber day) {
        this->entries.clear();
        this->supplied = true;
        keepThrough = day;
    }
    void clear() {
        DatedList<Entry>::clear();
        keepThrough = kKeepNothing;
    }
};

// The dated lists of a field file, under their names.
struct FieldLists {
    MergeList<LayerSnapshot> LayerHistory;
    MergeList<EventRecord> LeachingList;
    DatedList<EventRecord> MadList;
    DatedList<EfficiencyRecord> EfficiencyList;
    DatedList<EventRecord> WaterResetList;
    DatedList<EventRecord> RainList;
    DatedList<EventRecord> CutList;  // hay fields only; the ordinary reader and writer leave it alone
    DatedList<EventRecord> IrrigationList;

    // Every list in the empty form.
    void clear();
    // Every list but LeachingList and LayerHistory in the empty form, so that a writer keeps them as
    // the file holds them.
    void clearInputs();
};

// The lists a writer stores empty when the caller does not supply them.
struct DeletingLists {
    bool rain = false;
    bool irrigation = false;
    bool cut = false;  // hay only
    // The program state's DeletingRain, DeletingIrrigation and DeletingCut.
    static DeletingLists of(const ProgramState& st);
};

// The soil layers of a field, in mm of water per m of soil and m.
struct SoilProfile {
    std::vector<std::int16_t> Capacity;  // layers 0..LastCapacityLayer
    std::vector<std::int16_t> Content;   // layers 0..LastContentLayer
    std::array<float, 6> LayerThickness{};
};

// What a reader is to load besides the lists it always loads.
struct ReadOptions {
    // Load LeachingList; otherwise it comes back in the empty form.
    bool leaching = false;
    // Load LayerHistory; otherwise it comes back in the empty form and Content is rebuilt as the layer
    // contents stood on the day read from.
    bool layerHistory = false;
};

// An open field file: its bytes, held while it is open. Moving it moves the ownership; the last owner
// that is still open commits a changed image when it goes away (better close() explicitly and look at
// the result).
class FieldFile {
public:
    FieldFile(FieldFile&& other) noexcept;
    FieldFile& operator=(FieldFile&& other) noexcept;
    FieldFile(const FieldFile&) = delete;
    FieldFile& operator=(const FieldFile&) = delete;
    ~FieldFile();

    // An image that is not read from the folder (a fuzz input, a test fixture); it commits to name in
    // the data folder like any other.
    static FieldFile fromImage(Context& ctx, std::string name, std::vector<std::uint8_t> bytes);

    const std::string& name() const { return fileName; }
    // Where the file was found when it was opened (empty for an image not read from the folder).
    const std::filesystem::path& path() const { return where; }
    codec::ConstBytes bytes() const { return image; }
    bool changed() const { return dirty; }
    bool isOpen() const { return open; }

    // Commits the image when it changed: the old file is replaced only when every byte is written.
    // Reports a failure (the old file is then left as it was) and returns false.
    bool close();
    // Closes without committing: the file stays as it was.
    void discard();

    // The layout of the image as a field file of the kind (FieldLayout::parse): parsed once for every
    // reader and writer of the same image. Nothing when the image is damaged.
    const std::optional<FieldLayout>& layout(FieldKind kind) const;

    // For the writers: the new image (marks the file changed when it differs) and, when the writer has
    // parsed it, its layout.
    void replaceImage(std::vector<std::uint8_t> bytes, std::optional<FieldLayout> layout = std::nullopt);

private:
    friend std::optional<FieldFile> OpenFieldFileNamed(Context& ctx, std::string_view name);
    FieldFile(Context& ctx, std::string name, std::vector<std::uint8_t> bytes);
    Messages* messages = nullptr;
    DataFolder folder{""};
    std::string fileName;
    std::filesystem::path where;
    std::vector<std::uint8_t> image;
    mutable std::optional<FieldKind> parsedAs;  // the kind `parsed` holds the image's layout for
    mutable std::optional<FieldLayout> parsed;
    bool dirty = false;
    bool open = false;
};

// How a field file comes to be created.
enum class FieldCreation {
    NewField,  // a new field in slot CurrentField: its status record's predictions start cleared
    Reset,     // the RESET of an existing field: its status record keeps its predictions
};

// Writes the field file of slot CurrentField afresh from the current header of the kind IsHayField
// names and the soil layers (as many layers as the header's LastCapacityLayer and LastContentLayer; a
// missing layer is written as 0): the start day's record only, every list empty. Then sets the slot's
// status record (FieldId, CropName, LastUpdateDay = start day, Depletion, Mad and, when depletion has
// reached MAD, NextIrrigationDay and IrrigationAmount), FieldCount = CurrentField and its depletion-reset
// day 0, and saves the slot through SaveFieldSummary. Sets InitialDayRecord for an ordinary field.
// A root zone without capacity or an efficiency of 0 leaves the amount 0 ("No Data Yet!").
// Returns false when the file could not be written or would be one the readers refuse (reported; the
// status is then not changed) or the status could not be saved.
bool CreateFieldFile(Context& ctx, const SoilProfile& soil, FieldCreation why);

// Opens the field file of a slot ("FIELD" n ".DAT", any letter case). Missing: shows "This is not
// good. :-( Your field file is missing...  Select another." (title "FIELD:  " and the name) and gives
// nothing. Sets FileFound.
std::optional<FieldFile> OpenFieldFile(Context& ctx, int slot);
// The same for a file named outright (a backup copy of a harvested or deleted field).
std::optional<FieldFile> OpenFieldFileNamed(Context& ctx, std::string_view name);

// Reads an ordinary field's file from day on: the header into CurrentFieldHeader, the soil layers, the
// daily records days[k] = the record of day + k through the last one, every list, VariableLayers,
// TotalRainMm and TotalIrrigationMm. A day outside the records is moved to the start day or the last
// record's day (and written back). Damaged (a count or bound that does not fit the file): reported,
// nothing changed, false.
bool ReadFieldFile(Context& ctx, const FieldFile& file, DayNumber& day, SoilProfile& soil,
                   std::vector<DailyRecord>& days, FieldLists& lists, ReadOptions options = {});
// The same for a hay field: CurrentHayHeader, and CutList too.
bool ReadHayFieldFile(Context& ctx, const FieldFile& file, DayNumber& day, SoilProfile& soil,
                      std::vector<DailyRecord>& days, FieldLists& lists, ReadOptions options = {});

// Writes an ordinary field's changes into its open file:
// - always the header (CurrentFieldHeader) and the soil layers;
// - when days has elements after element 0 (callers pass FieldDays): days[1], days[2], ... as the
//   records of day, day + 1, ...; the file's records end with the last of them (records before day
//   stay; days[0], the day a read started from, is never written);
// - LeachingList and LayerHistory merged when supplied (MergeList);
// - every other list stored when supplied, else kept as the file holds it; a kept list that lies behind
//   a change is handed back in lists (a kept list the file holds empty comes back as one zero entry);
// - a MadList, WaterResetList, RainList, CutList or IrrigationList of one entry whose Value is 0, or an
//   EfficiencyList of one entry whose Efficiency is 0, is stored empty.
// The file never gets shorter. A change that would make it longer than 32767 bytes writes nothing, shows
// a message naming the field and returns false; so does a damaged file or daily records before the
// start day.
bool WriteFieldFile(Context& ctx, FieldFile& file, DayNumber day, const SoilProfile& soil,
                    const std::vector<DailyRecord>& days, FieldLists& lists, const DeletingLists& deleting);
// The same for a hay field: CurrentHayHeader, and CutList too.
bool WriteHayFieldFile(Context& ctx, FieldFile& file, DayNumber day, const SoilProfile& soil,
                       const std::vector<DailyRecord>& days, FieldLists& lists,
                       const DeletingLists& deleting);
// The same with the deleting flags of the program state.
bool WriteFieldFile(Context& ctx, FieldFile& file, DayNumber day, const SoilProfile& soil,
                    const std::vector<DailyRecord>& days, FieldLists& lists);
bool WriteHayFieldFile(Context& ctx, FieldFile& file, DayNumber day, const SoilProfile& soil,
                       const std::vector<DailyRecord>& days, FieldLists& lists);

// How much of a field file a season run's write fills besides what the run adds: fixedBytes is the
// file's length without any daily record and with only the layer-history and drainage entries through
// keepThrough (the run's base day); each record and each entry the run adds takes its size on top.
struct SeasonRunRoom {
    std::int64_t fixedBytes = 0;
    std::int64_t historyEntryBytes = 0;
    std::int64_t leachingEntryBytes = 0;
};
// The room of the open file as it stands; nothing when it is damaged.
std::optional<SeasonRunRoom> seasonRunRoom(const FieldFile& file, FieldKind kind, DayNumber keepThrough);

// Rewrites only the lists that the entry screens edit: RainList, IrrigationList and, in a hay file,
// CutList. Each that is supplied is stored with its entries (an empty one is stored empty, and so is one
// entry whose Value is 0, as the writers store it); one that is not supplied keeps the entries the file
// holds. The header, the soil layers, the daily records and the other lists keep their bytes, so the
// state a pending depletion reset starts from comes through unchanged; the deleting flags play no part.
// The file never gets shorter. A damaged file, or a change that would make the file longer than 32767
// bytes, writes nothing, is reported and gives false.
bool WriteEntryLists(Context& ctx, FieldFile& file, FieldKind kind, const FieldLists& lists);

// Rewrites only the header of the open file (CurrentFieldHeader or CurrentHayHeader by kind), as the
// MAD and efficiency changes do. False (reported) when the file is damaged.
bool WriteFieldHeader(Context& ctx, FieldFile& file, FieldKind kind);

}  // namespace pelvane
