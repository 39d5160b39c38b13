// A system message box. The desktop shows SDL's dialog; headless runs log one line instead.
#pragma once

#include <functional>
#include <string>

namespace eng {

using MessageBoxPresenter = std::function<void(const std::string& message, const std::string& title)>;

void showMessageBox(const std::string& message, const std::string& title);
// Installs the platform's presenter; an empty one restores the log line.
void setMessageBoxPresenter(MessageBoxPresenter presenter);

}  // namespace eng
