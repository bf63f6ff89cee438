#pragma once
// A test's hand in the saves. Before each step of an atomic save the data folder asks whether the
// step is to fail; a failing step behaves as the system call would on a full disk or a failing
// device. The program itself never sets one.

#include <string_view>

namespace pelvane {

enum class SaveStep {
    Write,       // writing a temporary file's bytes
    Sync,        // making the temporary files durable
    Rename,      // a temporary file replacing its file
    FolderSync,  // making the renames durable
};

class FileFaults {
public:
    virtual ~FileFaults() = default;
    // True when this step on the file of this name (as the caller named it) is to fail.
    virtual bool fails(SaveStep step, std::string_view name) = 0;
};

}  // namespace pelvane
