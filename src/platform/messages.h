#pragma once
// Message boxes. Screens and the model ask this seam; tests script every answer.

#include <string>
#include <string_view>

namespace pelvane {

// YesNoDefaultNo: a question whose safe answer is No, which Enter gives.
enum class Buttons { Ok, YesNo, OkCancel, YesNoDefaultNo };
enum class Icon { None, Information, Exclamation, Critical, Question };
enum class Answer { Ok, Cancel, Yes, No };

// The title of a box that names none of its own.
inline constexpr std::string_view kDefaultTitle = "Pelvane";

class Messages {
public:
    virtual ~Messages() = default;
    // Shows a box and waits for the answer. An empty title shows kDefaultTitle.
    virtual Answer show(std::string_view text, std::string_view title = {}, Buttons buttons = Buttons::Ok,
                        Icon icon = Icon::None) = 0;
    // Shows the box, then ends the program at once. In the program it never returns; a test fake
    // returns, so a caller stops whatever it was doing right after the call.
    virtual void fatal(std::string_view text, std::string_view title = {}, Icon icon = Icon::None) = 0;
};

}  // namespace pelvane
