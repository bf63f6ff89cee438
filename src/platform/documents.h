#pragma once
// Opening a document (the user's manual) in the application the desktop associates with it. Tests
// script the answer, so no real application is ever started by them.

#include <filesystem>
#include <functional>

namespace pelvane {

class Documents {
public:
    virtual ~Documents() = default;
    // Hands the file to the desktop's application for its kind. The desktop's opener may take a while
    // to fail, so the answer comes through done, once: false when no application took the document.
    // It may come before open returns, or later from the event loop; never after the seam is gone.
    virtual void open(const std::filesystem::path& file, std::function<void(bool opened)> done) = 0;
};

}  // namespace pelvane
