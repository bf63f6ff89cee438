#include "reports/harvested_fields.h"

#include "core/calendar.h"
#include "core/context.h"
#include "core/numeric.h"
#include "core/status_files.h"

namespace pelvane {
namespace {

constexpr const char* kCrLf = "\r\n";

// Where the listing reads a backup's identity: after the 2 bytes of LastDayIndex, the header's
// FieldId and the first 10 characters of its CropName.
constexpr std::size_t kIdAt = 2, kCropAt = 12, kIdentityEnd = 22;

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l;
    return s;
}

ConstSharedHeader headerOf(const FieldCopy& f) {
    return f.kind == FieldKind::Hay ? sharedHeader(f.hay) : sharedHeader(f.header);
}

}  // namespace

std::vector<BackupListEntry> ListHarvestedFiles(Context& ctx) {
    // A backup's name: the field ID (10), "_", the date (6), "_", a blank, a one-digit serial, ".dat".
    constexpr std::size_t kBackupNameLength = 24;
    constexpr std::uintmax_t kReadLimit = 1 << 20;  // far beyond any field file
    const DataFolder folder = ctx.folder();
    std::vector<BackupListEntry> list;
    for (const std::string& name : folder.list("*.dat")) {
        if (name.size() != kBackupNameLength) continue;
        const auto length = folder.length(name);
        if (!length || *length > kReadLimit) continue;
        auto bytes = folder.readAll(name);
        if (!bytes) continue;
        if (auto entry = backupEntryOf(name, *bytes)) list.push_back(std::move(*entry));
    }
    return list;
}

std::optional<BackupListEntry> backupEntryOf(std::string fileName, codec::ConstBytes bytes) {
    if (bytes.size() < kIdentityEnd) return std::nullopt;
    BackupListEntry e;
    e.BackupFileName = std::move(fileName);
    e.BackupFieldId = codec::FixedText<10>::get(bytes, kIdAt);
    e.BackupCropName = codec::FixedText<10>::get(bytes, kCropAt);
    e.kind = e.BackupCropName.bytes[0] == '@' ? FieldKind::Hay : FieldKind::Ordinary;
    return e;
}

std::string backupItemText(const BackupListEntry& e) {
    return e.BackupFieldId.trimmed() + "  -  " + e.BackupCropName.text();
}

std::string backupFieldPanel(const BackupListEntry& e) {
    return "Field=" + e.BackupCropName.trimmed() + "  ID=" + e.BackupFieldId.trimmed();
}

std::string backupPlantedPanel(const FieldCopy& backup) {
    return " Planted: " + FormatDayShort(headerOf(backup).StartDay);
}

FieldSummary harvestedIdentity(const FieldCopy& backup) {
    const ConstSharedHeader h = headerOf(backup);
    FieldSummary s;
    s.FieldId = h.FieldId;
    s.CropName = h.CropName;
    s.Mad = h.Mad;
    return s;
}

std::string harvestedPreviewText(const FieldCopy& backup, bool english) {
    const FieldSummary identity = harvestedIdentity(backup);
    const FieldReportInput in{backup, identity, english, "", ReportVariant::Harvested};
    std::string text = std::string(kCrLf) + kCrLf;
    if (backup.variableLayers) {
        // The layer lines of the printed report, under a heading of their own.
        std::vector<std::string> layers = layerList(in);
        layers.front() = "Soil Layers";
        for (const std::string& l : layers) text += l + kCrLf;
    } else {
        const float interval = headerOf(backup).ContentInterval;
        text += "Fixed depth soil layers: interval = " +
                (english ? formatMask(interval / 0.3048, "00.0") + " feet"
                         : formatMask(interval, "00.0") + " meters") +
                kCrLf;
    }
    text += std::string(kCrLf) + "Soil Water Capacity" + kCrLf + joined(capacityLines(in));
    text += std::string(kCrLf) + "Initial Soil Water Content" + kCrLf + joined(contentLines(in));
    return text + kCrLf;
}

PrintScript harvestedReportScript(const FieldCopy& backup, bool english, const std::string& dateText) {
    const FieldSummary identity = harvestedIdentity(backup);
    return fieldReportScript({backup, identity, english, dateText, ReportVariant::Harvested});
}

bool PrintHarvestedReport(Context& ctx, const BackupListEntry& backup) {
    auto copy = readFieldCopyNamed(ctx, backup.BackupFileName, backup.kind);
    if (!copy) return false;
    // The file was listed with the crop kind of its name; one changed since is not read as the other.
    const bool hay = headerOf(*copy).CropName.bytes[0] == '@';
    if (hay != (backup.kind == FieldKind::Hay)) {
        ctx.messages.show("The file " + backup.BackupFileName +
                              " has changed since the list was made. Please open the list again.",
                          "Harvested Fields");
        return false;
    }
    return printReport(ctx, "Harvested Field Report " + backup.BackupFieldId.trimmed(),
                       harvestedReportScript(*copy, ctx.state.EnglishUnits, reportDateText(ctx)),
                       "Field Histroy Report was sent to your default printer");
}

}  // namespace pelvane
