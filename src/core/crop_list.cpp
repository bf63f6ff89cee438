#include "core/crop_list.h"

#include <cfloat>
#include <cmath>

#include "core/context.h"
#include "core/numeric.h"
#include "core/status_files.h"
#include "platform/item_reader.h"

namespace pelvane {
namespace {

constexpr const char* kCropFile = "crop.dat";

// Reads the items of one crop into the headers (or only checks them when a header is null).
class CropReader {
public:
    explicit CropReader(std::string_view text) : items(std::string(text)) {}

    // The crop count as a 16-bit integer; nothing when the text holds no number first.
    std::optional<int> count() {
        auto n = items.number();
        if (!n) return std::nullopt;
        return toInt16(*n);
    }

    // The next crop's name (UTF-8) and parameters; false when the text ends or an item is no number in
    // range.
    bool crop(std::string& name, bool& hay, FieldHeader* ordinary, HayFieldHeader* hayHeader) {
        auto raw = items.item();
        if (!raw) return false;
        hay = !raw->empty() && raw->front() == '@';
        name = codec::latin1ToUtf8(*raw);
        ok = true;
        if (hay) {
            HayFieldHeader scratch;
            HayFieldHeader& h = hayHeader ? *hayHeader : scratch;
            real(h.BaseTemp);
            real(h.UpperCutoffTemp);
            real(h.RootDepth);
            real(h.RhCurveA);
            real(h.RhCurveM);
            real(h.WindCurveA);
            real(h.WindCurveM);
            real(h.KcShapeIntercept);
            real(h.KcShapeSlope);
            real(h.KcShapeExponent);
            real(h.PeakKcDry);
            real(h.PeakKcHumid);
            real(h.PeakKcWindy);
            real(h.BaseKcDry);
            real(h.BaseKcHumid);
            real(h.BaseKcWindy);
            whole(h.CuttingGdd);
            whole(h.SeasonDays);
            whole(h.FieldDryingDays);
        } else {
            FieldHeader scratch;
            FieldHeader& h = ordinary ? *ordinary : scratch;
            real(h.BaseTemp);
            real(h.UpperCutoffTemp);
            real(h.InitialRootDepth);
            real(h.MaxRootDepth);
            real(h.SeasonGdd);
            for (int i = 1; i <= 6; ++i) real(h.KcCoefficient[i]);
            whole(h.MaxRootGdd);
            whole(h.SeasonDays);
        }
        return ok;
    }

private:
    void real(float& into) {
        if (!ok) return;
        auto v = items.number();
        if (!v || std::fabs(*v) > FLT_MAX) {
            ok = false;
            return;
        }
        into = static_cast<float>(*v);
    }
    void whole(std::int16_t& into) {
        if (!ok) return;
        auto v = items.number();
        if (!v || !(*v > -32768.5 && *v < 32767.5)) {
            ok = false;
            return;
        }
        into = toInt16(*v);
    }

    ItemReader items;
    bool ok = true;
};

void fatalFor(Context& ctx, CropFileFault fault) {
    if (fault == CropFileFault::TooManyCrops) {
        ctx.messages.fatal("Too many crops in crop.dat.  Redefine with fewer than 200 crops!");
    } else {
        ctx.messages.fatal("File CROP.DAT is bad. Recopy from distribution disk.");
    }
}

// The text of "crop.dat", or nothing after the fatal message of a missing file.
std::optional<std::string> cropFileText(Context& ctx) {
    if (DataFileExists(ctx, kCropFile)) {
        auto bytes = ctx.folder().readAll(kCropFile);
        if (bytes) return std::string(bytes->begin(), bytes->end());
    }
    ctx.messages.fatal("Exiting -- need to reload CROP.DAT", "Fatal Error", Icon::Critical);
    return std::nullopt;
}

}  // namespace

CropFileScan scanCropFile(std::string_view text) {
    CropFileScan scan;
    CropReader reader(text);
    auto n = reader.count();
    if (!n) {
        scan.fault = CropFileFault::Bad;
        return scan;
    }
    if (*n > kMaxCrops) {
        scan.fault = CropFileFault::TooManyCrops;
        return scan;
    }
    for (int i = 1; i <= *n; ++i) {
        std::string name;
        bool hay = false;
        if (!reader.crop(name, hay, nullptr, nullptr)) {
            scan.fault = CropFileFault::Bad;
            scan.names.clear();
            return scan;
        }
        scan.names.push_back(std::move(name));
    }
    return scan;
}

CropFileFault readCropParameters(std::string_view text, int index, FieldHeader& ordinary, HayFieldHeader& hay,
                                 std::string& name) {
    CropReader reader(text);
    auto n = reader.count();
    if (!n) return CropFileFault::Bad;
    if (*n > kMaxCrops) return CropFileFault::TooManyCrops;
    if (index < 1 || index > *n) return CropFileFault::Bad;
    for (int i = 1; i <= index; ++i) {
        bool isHay = false;
        if (!reader.crop(name, isHay, &ordinary, &hay)) return CropFileFault::Bad;
    }
    return CropFileFault::None;
}

std::optional<std::vector<CropListEntry>> LoadCropList(Context& ctx) {
    auto text = cropFileText(ctx);
    if (!text) return std::nullopt;
    CropFileScan scan = scanCropFile(*text);
    if (scan.fault != CropFileFault::None) {
        fatalFor(ctx, scan.fault);
        return std::nullopt;
    }
    auto& names = ctx.state.CropNames;
    names.assign(1, std::string());  // index 0 unused
    std::vector<CropListEntry> entries;
    for (std::size_t i = 0; i < scan.names.size(); ++i) {
        names.push_back(scan.names[i]);
        entries.push_back({scan.names[i], static_cast<std::int16_t>(i + 1)});
    }
    return entries;
}

bool LoadCropParameters(Context& ctx, std::int16_t index) {
    auto& st = ctx.state;
    auto text = cropFileText(ctx);
    if (!text) return false;
    // Read into copies, so that a bad file leaves the headers as they were.
    FieldHeader ordinary = st.CurrentFieldHeader;
    HayFieldHeader hay = st.CurrentHayHeader;
    std::string name;
    if (CropFileFault fault = readCropParameters(*text, index, ordinary, hay, name);
        fault != CropFileFault::None) {
        fatalFor(ctx, fault);
        return false;
    }
    st.CurrentFieldHeader = ordinary;
    st.CurrentHayHeader = hay;
    if (st.CropNames.size() <= std::size_t(index)) st.CropNames.resize(std::size_t(index) + 1);
    st.CropNames[index] = name;

    const auto cropName = codec::FixedText<13>::of(name);  // cut to 13, or padded with blanks
    if (st.CurrentField >= 0 && st.CurrentField <= kFieldSlots)
        st.FieldSummaries[st.CurrentField].CropName = cropName;
    st.IsHayField = !name.empty() && name.front() == '@';
    st.currentHeader().CropName = cropName;
    return true;
}

}  // namespace pelvane
