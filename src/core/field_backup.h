#pragma once
// Backup copies of harvested or deleted fields: their names, and the check a file must pass before it
// is listed or read as one.
//
// A backup copy is a field file, byte for byte, named after the field's ID and the harvest date:
// the ID's 10 characters, "_", the date as DDMMYY, "_", a blank, a serial number from 1 and ".dat".
// With serials 1 to 9 the name is 24 characters long, and only such names are taken as backups.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar.h"
#include "core/field_records.h"
#include "platform/clock.h"
#include "platform/codec.h"
#include "platform/data_folder.h"

namespace pelvane {

inline constexpr std::size_t kBackupNameLength = 24;

// The backup name of a field ID on a date with a serial number. Each character of the ID that cannot
// stand in a file name (a path separator, a control character) becomes "_"; the ID itself is kept as it
// is in the copy's header. The name never reaches outside the data folder.
std::string backupFileName(const codec::FixedText<10>& fieldId, CalendarDate date, int serial);

// The first backup name of the ID and date that the folder does not hold yet (names compared without
// regard to letter case), or nothing when all serials up to 999 are taken.
std::optional<std::string> freeBackupFileName(const DataFolder& folder, const codec::FixedText<10>& fieldId,
                                              CalendarDate date);

// A name of the program's own for what stood under the field file name of a slot and had to make room
// (a file that reads as no field, or something that is not a file): "field", the slot, "_", the date as
// DDMMYY, "_", a serial number from 1 and ".old"; the first that nothing in the folder bears yet, or
// nothing when all serials up to 999 are taken.
std::optional<std::string> freeKeptFileName(const DataFolder& folder, int slot, CalendarDate date);

// What a sound field file says about itself.
struct FieldFileCheck {
    FieldKind kind = FieldKind::Ordinary;  // hay when the header's crop name begins with "@"
    FieldLayout layout;
    codec::FixedText<10> fieldId;
    codec::FixedText<13> cropName;
};

// The bytes checked as a field file: long enough for a header, the crop kind taken from the header's
// crop name, the header's layer bounds and the list counts fitting the length (FieldLayout::parse).
// Nothing when any of it fails.
std::optional<FieldFileCheck> checkFieldFile(codec::ConstBytes bytes);

// A backup copy as a listing shows it.
struct FieldBackup {
    std::string fileName;  // as the folder holds it
    std::string idText;    // the header's FieldId, 10 characters (UTF-8)
    std::string cropText;  // the first 10 characters of the header's CropName (UTF-8)
    FieldKind kind = FieldKind::Ordinary;
};

// Every backup copy in the folder in the order of the folder's listing: files named "*.dat" of exactly
// 24 characters that pass checkFieldFile. Any other file is skipped, whatever its name.
std::vector<FieldBackup> listFieldBackups(const DataFolder& folder);

}  // namespace pelvane
