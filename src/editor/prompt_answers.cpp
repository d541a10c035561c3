#include "editor/prompt_answers.h"

#include "editor/current_file.h"
#include "files/typed_files.h"
#include "screen/answer_recall.h"
#include "screen/console.h"

namespace tabrxed {
namespace {

AnswerHistory file_names;
AnswerHistory titles;
AnswerHistory messages;

}  // namespace

std::string InputFileName(std::source_location where) {
  const PromptRecall recall{
      .history = &file_names,
      .first = []() -> std::optional<std::string> {
        const std::optional<CurrentFile>& current = GetCurrentFile();
        if (!current || !current->recall) return std::nullopt;
        return TypedLineFor(current->path);
      },
  };
  return InputText("File name : ", false, recall, where);
}

std::string InputTitle(std::string_view prompt, std::source_location where) {
  return InputText(prompt, false, PromptRecall{.history = &titles, .first = nullptr}, where);
}

std::string InputStartupMessage(std::source_location where) {
  return InputText("Startup message (ENTER for none) : ", false,
                   PromptRecall{.history = &messages, .first = nullptr}, where);
}

void ForgetAnswers() {
  file_names.Forget();
  titles.Forget();
  messages.Forget();
}

}  // namespace tabrxed
