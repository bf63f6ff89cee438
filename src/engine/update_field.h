#pragma once
// The season run of the current field, on its own or as one of a batch.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/field_file.h"
#include "core/weather_files.h"
#include "platform/replace_batch.h"

namespace pelvane {

struct Context;

// Brings the current field (ctx.state.CurrentField) up to date: runs its daily soil-water balance from
// the day after its start (or depletion-reset) day through measured and default weather to the end of
// its season, stores the run in the field file and the prediction in the field's status record.
// The caller has loaded the field's header (IsHayField tells the kind), the field table, and the
// station's LastWeatherDay and default-weather coefficients; a caller that edited the field file has
// committed it. Problems are reported in message boxes; returns false when the run stored nothing.
bool UpdateField(Context& ctx);

// Several fields brought up to date in a row (the re-run of a station's fields after an import) as one
// save. add() runs the current field as UpdateField does and writes its new file to a temporary file at
// once; commit() makes every one of them durable together, renames them over the field files in slot
// order, syncs the folder and then writes their status records, with "stat.dat" and "updates.dat" opened
// once. The station's weather years are read once for the whole batch, and so is its climate of a day.
//
// A crash at any moment leaves each field file wholly old or wholly new and no status record ahead of
// its file. A field file that cannot be written ends the batch: it is reported, the fields added before
// it are still committed, and later add() calls store nothing. A failed flush commits nothing; a failed
// rename commits the fields before it. Each failure is reported once, naming the file.
class FarmUpdate {
public:
    explicit FarmUpdate(Context& ctx);
    ~FarmUpdate();  // what was not committed is dropped: every file and status record as it was
    FarmUpdate(const FarmUpdate&) = delete;
    FarmUpdate& operator=(const FarmUpdate&) = delete;

    // Runs the current field, as UpdateField's caller prepares it. file: the field's file when the
    // caller has it open already (it is then not read again). False when the run stores nothing.
    bool add();
    bool add(FieldFile file);
    // Commits every field added. True when all of them were saved.
    bool commit();

    struct Pending;
    struct ClimateDays;

private:
    bool addField(std::optional<FieldFile> file);
    void reportNotSaved(const std::string& name, const Status& failure);
    Context& ctx;
    SharedWeatherYears weather;
    std::unique_ptr<ClimateDays> climate;
    ReplaceBatch files;
    std::vector<Pending> pending;
    bool stopped = false;  // a field file could not be written: nothing more is added
};

}  // namespace pelvane
