#include "core/station_file.h"

#include "core/context.h"
#include "platform/codec.h"
#include "platform/item_reader.h"

namespace pelvane {

Result<std::vector<std::string>> ReadStationNames(Context& ctx) {
    using R = Result<std::vector<std::string>>;
    auto bytes = ctx.folder().readAll(kStationFile);
    if (!bytes) return R::failure(bytes.error());
    ItemReader in(std::string(bytes->begin(), bytes->end()));
    auto damaged = [] { return R::failure("The station file weathdef.dat is damaged: its station list is unreadable."); };
    auto count = in.number();
    auto further = in.number();
    // The station number is two digits, so 99 stations at most.
    if (!count || !further || *count < 0 || *count > 99 || *count != static_cast<int>(*count)) return damaged();
    std::vector<std::string> names{""};
    for (int k = 1; k <= static_cast<int>(*count); ++k) {
        auto name = in.item();
        if (!name) return damaged();
        names.push_back(codec::latin1ToUtf8(*name));
    }
    return names;
}

}  // namespace pelvane
