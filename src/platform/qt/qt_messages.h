#pragma once
// Message boxes on QMessageBox.

#include "platform/messages.h"

class QWidget;

namespace pelvane {

class QtMessages : public Messages {
public:
    Answer show(std::string_view text, std::string_view title, Buttons buttons, Icon icon) override;
    [[noreturn]] void fatal(std::string_view text, std::string_view title, Icon icon) override;
};

}  // namespace pelvane
