// Modal dialogs of the platform: message boxes, file names, printer set-up.
// The Qt back end shows real dialogs; ScriptedDialogs answers from a script
// and records what was asked, for tests.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace clt {

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgResult { Ok, Cancel, Yes, No };

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A modal message box; '\r' in the text starts a new line.
  virtual MsgResult MessageBox(const std::string& text, const std::string& caption = {},
                               MsgButtons buttons = MsgButtons::Ok) = 0;
  void ShowMessage(const std::string& text) { MessageBox(text); }
  // filter in the platform form "Desc(*.ext)|*.ext"; returns the chosen
  // full path, or nothing when cancelled.
  virtual std::optional<std::string> OpenFileName(const std::string& filter) = 0;
  virtual std::optional<std::string> SaveFileName(const std::string& filter,
                                                  const std::string& suggestedName) = 0;
  // The printer set-up dialog; true when confirmed.
  virtual bool PrinterSetup() = 0;
};

class ScriptedDialogs : public Dialogs {
 public:
  struct Message {
    std::string text, caption;
    MsgButtons buttons;
  };
  // Answers, consumed in order. When a queue is empty: message boxes answer
  // Ok/Yes, file dialogs cancel, printer set-up cancels.
  std::deque<MsgResult> messageAnswers;
  std::deque<std::optional<std::string>> openAnswers;
  std::deque<std::optional<std::string>> saveAnswers;
  std::deque<bool> printerAnswers;

  // What was asked.
  std::vector<Message> messages;
  std::vector<std::string> openFilters;
  std::vector<std::pair<std::string, std::string>> saveRequests;  // filter, suggested name
  int printerSetups = 0;

  MsgResult MessageBox(const std::string& text, const std::string& caption,
                       MsgButtons buttons) override {
    messages.push_back({text, caption, buttons});
    if (messageAnswers.empty())
      return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? MsgResult::Yes
                                                                                : MsgResult::Ok;
    auto r = messageAnswers.front();
    messageAnswers.pop_front();
    return r;
  }
  std::optional<std::string> OpenFileName(const std::string& filter) override {
    openFilters.push_back(filter);
    if (openAnswers.empty()) return std::nullopt;
    auto r = openAnswers.front();
    openAnswers.pop_front();
    return r;
  }
  std::optional<std::string> SaveFileName(const std::string& filter,
                                          const std::string& suggested) override {
    saveRequests.emplace_back(filter, suggested);
    if (saveAnswers.empty()) return std::nullopt;
    auto r = saveAnswers.front();
    saveAnswers.pop_front();
    return r;
  }
  bool PrinterSetup() override {
    ++printerSetups;
    if (printerAnswers.empty()) return false;
    bool r = printerAnswers.front();
    printerAnswers.pop_front();
    return r;
  }
};

}  // namespace clt
