/*
 * Turns the live path of borrowed keys and indices into a self-contained JsonProblem, and picks
 * the article for a noun by its first letter.
 */
#include "engine/json/JsonProblems.h"

namespace engine {

std::string withArticle(std::string_view noun) {
  const bool vowel =
      !noun.empty() && std::string_view("aeiouAEIOU").find(noun.front()) != std::string_view::npos;
  return (vowel ? "an " : "a ") + std::string(noun);
}

bool JsonProblems::failText(JsonFault fault, std::string_view expected, std::string_view valueType,
                            std::string valueText, std::string_view part) {
  JsonProblem problem;
  problem.path.reserve(path_.size());
  for (const Step& step : path_) {
    if (step.isIndex) {
      problem.path.emplace_back(step.index);
    } else {
      // Copied into an owned string, since the step only views the document and the recorded
      // problem may outlive it.
      problem.path.emplace_back(std::string(step.key));
    }
  }
  problem.fault = fault;
  problem.expected = expected;
  problem.part = part;
  problem.valueType = valueType;
  problem.valueText = std::move(valueText);
  problems_.push_back(std::move(problem));
  return false;
}

}  // namespace engine
