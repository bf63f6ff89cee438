#pragma once
// Documents on Qt: the desktop's associated application, through QDesktopServices.

#include "platform/documents.h"

namespace pelvane {

class QtDocuments : public Documents {
public:
    bool open(const std::filesystem::path& file) override;
};

}  // namespace pelvane
