// Message box: the platform's dialog when one is installed, a log line otherwise.
#include "eng/MessageBox.h"

#include "eng/Log.h"

namespace eng {
namespace {
MessageBoxPresenter& presenter() {
    static MessageBoxPresenter p;
    return p;
}
}  // namespace

void showMessageBox(const std::string& message, const std::string& title) {
    if (presenter()) {
        presenter()(message, title);
    } else {
        log("message box: " + title + ": " + message);
    }
}

void setMessageBoxPresenter(MessageBoxPresenter p) { presenter() = std::move(p); }

}  // namespace eng
