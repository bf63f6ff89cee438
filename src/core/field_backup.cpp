#include "core/field_backup.h"

#include <algorithm>

#include "core/numeric.h"

namespace pelvane {
namespace {

std::string ddmmyy(CalendarDate date) {
    return formatMask(date.day, "00") + formatMask(date.month, "00") + formatMask(date.year % 100, "00");
}

// Characters of a UTF-8 text (code points).
std::size_t characters(std::string_view utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

std::string backupFileName(const codec::FixedText<10>& fieldId, CalendarDate date, int serial) {
    codec::FixedText<10> id = fieldId;
    for (char& c : id.bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0) || c == '/' || c == '\\') c = '_';
    }
    return id.text() + "_" + ddmmyy(date) + "_ " + std::to_string(serial) + ".dat";
}

std::optional<std::string> freeKeptFileName(const DataFolder& folder, int slot, CalendarDate date) {
    for (int k = 1; k <= 999; ++k) {
        std::string name =
            "field" + std::to_string(slot) + "_" + ddmmyy(date) + "_" + std::to_string(k) + ".old";
        if (!folder.exists(name) && !folder.holdsNonFile(name)) return name;
    }
    return std::nullopt;
}

std::optional<std::string> freeBackupFileName(const DataFolder& folder, const codec::FixedText<10>& fieldId,
                                              CalendarDate date) {
    for (int k = 1; k <= 999; ++k) {
        std::string name = backupFileName(fieldId, date, k);
        if (!folder.exists(name)) return name;
    }
    return std::nullopt;
}

std::optional<FieldFileCheck> checkFieldFile(codec::ConstBytes bytes) {
    // The last day index, then at least the ordinary header.
    if (bytes.size() < 2 + FieldHeader::kSize) return std::nullopt;
    FieldFileCheck c;
    c.fieldId = codec::FixedText<10>::get(bytes, 2);
    c.cropName = codec::FixedText<13>::get(bytes, 12);
    c.kind = c.cropName.bytes[0] == '@' ? FieldKind::Hay : FieldKind::Ordinary;
    auto layout = FieldLayout::parse(bytes, c.kind);
    if (!layout) return std::nullopt;
    c.layout = *layout;
    return c;
}

std::vector<FieldBackup> listFieldBackups(const DataFolder& folder) {
    std::vector<FieldBackup> out;
    for (const std::string& name : folder.list("*.dat")) {
        if (characters(name) != kBackupNameLength) continue;
        auto bytes = folder.readAll(name);
        if (!bytes) continue;
        auto check = checkFieldFile(*bytes);
        if (!check) continue;
        codec::FixedText<10> crop;
        std::copy_n(check->cropName.bytes.begin(), 10, crop.bytes.begin());
        out.push_back({name, check->fieldId.text(), crop.text(), check->kind});
    }
    return out;
}

}  // namespace pelvane
