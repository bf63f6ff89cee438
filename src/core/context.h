#pragma once
// What every procedure works with: the program-wide state and the seams to the platform.

#include "core/state.h"
#include "platform/clock.h"
#include "platform/data_folder.h"
#include "platform/documents.h"
#include "platform/downloader.h"
#include "platform/file_faults.h"
#include "platform/messages.h"
#include "platform/printer.h"
#include "platform/screens.h"

namespace pelvane {

struct Context {
    Context(Messages& m, Screens& s, Clock& c) : messages(m), screens(s), clock(c) {}
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    ProgramState state;
    Messages& messages;
    Screens& screens;
    Clock& clock;
    // The network seam; main sets it, and so does a test that downloads. Null: no downloads.
    Downloader* downloader = nullptr;
    // The printer seam; main sets it, and so does a test that prints. Null: printing is not offered.
    Printer* printer = nullptr;
    // Opens documents in the desktop's application; main sets it. Null: documents cannot be opened.
    Documents* documents = nullptr;
    // Failures a test injects into the saves of the data folder. Null in the program.
    FileFaults* faults = nullptr;

    // The data folder that state.DataFolder names.
    DataFolder folder() const { return DataFolder(state.DataFolder, faults); }
};

}  // namespace pelvane
