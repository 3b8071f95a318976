// Scripted services for tests.
#include "platform/scripted_services.h"

namespace velmora::platform {

// Each call is stored in `shown` before an answer is chosen, so a test sees every box even when it
// queued no answer. Answers are taken from the front, one per call.
MsgAnswer ScriptedMessages::Show(std::string_view text, MsgButtons buttons, MsgIcon icon,
                                 std::string_view title) {
  shown.push_back({std::string(text), buttons, icon, std::string(title)});
  if (answers.empty()) return MsgAnswer::Ok;
  MsgAnswer a = answers.front();
  answers.pop_front();
  return a;
}

// The request is kept first and then the front answer is consumed. A queued nullopt cancels only
// that one call, and an empty queue cancels every call after it.
std::optional<std::string> ScriptedFileDialogs::Ask(const FileDialogRequest& r) {
  requests.push_back(r);
  if (answers.empty()) return std::nullopt;
  auto a = answers.front();
  answers.pop_front();
  return a;
}

// Works like the file dialogs: the initial colour is kept as the request, and each call pops at
// most one queued answer.
std::optional<Rgb> ScriptedColorDialog::Ask(Rgb initial) {
  requests.push_back(initial);
  if (answers.empty()) return std::nullopt;
  auto a = answers.front();
  answers.pop_front();
  return a;
}

// saved_ copies the services in force before any pointer is replaced. The installed pointers point
// into this object, so it must outlive every use of services() until it is destroyed.
ScopedServices::ScopedServices() : saved_(services()) {
  Services& s = services();
  s.messages = &messages;
  s.clock = &clock;
  s.progress = &progress;
  s.fileDialogs = &fileDialogs;
  s.colorDialog = &colorDialog;
}

// Puts back the whole record, including screen and programFolder, so any change a test made to
// those is undone too.
ScopedServices::~ScopedServices() { services() = saved_; }

}  // namespace velmora::platform
