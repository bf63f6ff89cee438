#pragma once
// Opening a document (the user's manual) in the application the desktop associates with it. Tests
// script the answer, so no real application is ever started by them.

#include <filesystem>

namespace pelvane {

class Documents {
public:
    virtual ~Documents() = default;
    // Hands the file to the desktop's application for its kind. False when no application took it.
    virtual bool open(const std::filesystem::path& file) = 0;
};

}  // namespace pelvane
